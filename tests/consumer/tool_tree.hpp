// The command line of a small program of its own, declared with the engine alone.
#pragma once

#include "cmdline/declaration_check.hpp"
#include "cmdline/declare.hpp"

namespace tool {

using cmdline::command;
using cmdline::flag;
using cmdline::option;
using cmdline::positional;

// tool.cpp looks these up by id and dereferences the results unchecked, which works because source
// is required and depth falls back to 1. Renaming an id or dropping either property breaks that
// program.
constexpr cmdline::Arg kCopyArgs[] = {
    positional("source", cmdline::ValueKind::Path).required().help("What to copy"),
    option("depth", cmdline::ValueKind::U32).defaults_to("1").help("How many levels to copy"),
    flag("dry_run").help("Say what would be copied, and copy nothing"),
};
constexpr cmdline::Command kCommands[] = {
    command("copy").args(kCopyArgs).about("Copy a tree"),
};
constexpr cmdline::Command kRoot = command("tool")
                                       .version("0.1.0")
                                       .about("A program of its own on the engine")
                                       .help_when_empty()
                                       .subcommands(kCommands);
// A fault in the tree stops the build of each program that includes this header.
static_assert(cmdline::sound_declaration<kRoot>());

}  // namespace tool
