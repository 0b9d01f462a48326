// The command model: what a kite command line parses into. Records are plain owned values;
// nothing in them refers back to the argument vector.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli/parse_error.hpp"
#include "cli/record.hpp"
#include "cmdline/declare.hpp"

namespace kite::cli {

// The records of the `live` subcommands.
namespace live {

// The shared record operations, found by argument-dependent lookup.
using cli::append_debug;
using cli::operator==;

// Sets the pattern for the records below. The conversion default-initialises a record in place, so
// a bool or integer member needs its initialiser, while strings and optionals start empty by
// themselves. A new member also needs an entry in fields(), or model.cpp stops compiling, and a
// matching argument in the command's declaration, or the check in declared_model.hpp fails.
struct Start {
  std::string id;
  std::optional<std::uint64_t> period;
  bool pulse_psyche = false;
  // Must spell the declared command word once word_for() has lowercased it: Start gives start.
  // Changing this text means changing the declared word too.
  static constexpr std::string_view name = "Start";
  // Conversion reads the fields in this order and stops at the first failure, so the order decides
  // which missing field is reported. If id and pulse_psyche both failed to read, the error would
  // name id.
  static constexpr auto fields() {
    return std::tuple{Field{"id", &Start::id}, Field{"period", &Start::period},
                      Field{"pulse_psyche", &Start::pulse_psyche}};
  }
};

// The type lets id and all be set together or both left unset; a rule about combining them has to
// live outside the record.
struct Stop {
  std::optional<std::string> id;
  bool all = false;
  static constexpr std::string_view name = "Stop";
  static constexpr auto fields() {
    return std::tuple{Field{"id", &Stop::id}, Field{"all", &Stop::all}};
  }
};

struct List {
  bool all = false;
  bool offline = false;
  bool here = false;
  bool verbose = false;
  static constexpr std::string_view name = "List";
  static constexpr auto fields() {
    return std::tuple{Field{"all", &List::all}, Field{"offline", &List::offline},
                      Field{"here", &List::here}, Field{"verbose", &List::verbose}};
  }
};

struct Commune {
  std::optional<std::string> self_id;
  static constexpr std::string_view name = "Commune";
  static constexpr auto fields() { return std::tuple{Field{"self_id", &Commune::self_id}}; }
};

struct PulseWait {
  // The 0 is a starting value, not a default wait: when the field cannot be read, conversion fails
  // with FieldMissing and discards the record.
  std::uint64_t seconds = 0;
  static constexpr std::string_view name = "PulseWait";
  static constexpr auto fields() { return std::tuple{Field{"seconds", &PulseWait::seconds}}; }
};

// No members means an empty tuple: the record carries only the fact that its variant was chosen,
// and conversion has no field to read.
struct ListPsyches {
  static constexpr std::string_view name = "ListPsyches";
  static constexpr auto fields() { return std::tuple{}; }
};

struct PsycheDownload {
  std::optional<std::string> self_id;
  static constexpr std::string_view name = "PsycheDownload";
  static constexpr auto fields() { return std::tuple{Field{"self_id", &PsycheDownload::self_id}}; }
};

struct ClearPsyche {
  std::optional<std::string> self_id;
  static constexpr std::string_view name = "ClearPsyche";
  static constexpr auto fields() { return std::tuple{Field{"self_id", &ClearPsyche::self_id}}; }
};

struct SuppressDrift {
  std::string self_id;
  std::string project;
  static constexpr std::string_view name = "SuppressDrift";
  static constexpr auto fields() {
    return std::tuple{Field{"self_id", &SuppressDrift::self_id},
                      Field{"project", &SuppressDrift::project}};
  }
};

// Has the same members as Start but is a separate type, so a change to one does not reach the
// other, and the pointers in fields() must name Revive's own members.
struct Revive {
  std::string id;
  std::optional<std::uint64_t> period;
  bool pulse_psyche = false;
  static constexpr std::string_view name = "Revive";
  static constexpr auto fields() {
    return std::tuple{Field{"id", &Revive::id}, Field{"period", &Revive::period},
                      Field{"pulse_psyche", &Revive::pulse_psyche}};
  }
};

struct BootSpine {
  std::string id;
  static constexpr std::string_view name = "BootSpine";
  static constexpr auto fields() { return std::tuple{Field{"id", &BootSpine::id}}; }
};

// Carries a message that top::Signoff lacks. Both answer to the word signoff, which does not clash
// because a word is looked up only in its own group's table.
struct Signoff {
  std::string id;
  std::optional<std::string> has_psyche;
  std::optional<std::string> message;
  static constexpr std::string_view name = "Signoff";
  static constexpr auto fields() {
    return std::tuple{Field{"id", &Signoff::id}, Field{"has_psyche", &Signoff::has_psyche},
                      Field{"message", &Signoff::message}};
  }
};

struct AmendSignoff {
  std::string self_id;
  // Holds separate strings, unlike the single optional one in Signoff. Nothing here joins them,
  // and an empty vector cannot say whether the argument was absent.
  std::vector<std::string> message;
  static constexpr std::string_view name = "AmendSignoff";
  static constexpr auto fields() {
    return std::tuple{Field{"self_id", &AmendSignoff::self_id},
                      Field{"message", &AmendSignoff::message}};
  }
};

// src and new_id have the same type, so pairing a name in fields() with the other's pointer would
// still type-check and put one id in the other's place.
struct Fork {
  std::string src;
  std::string new_id;
  std::optional<std::uint64_t> period;
  bool pulse_psyche = false;
  static constexpr std::string_view name = "Fork";
  static constexpr auto fields() {
    return std::tuple{Field{"src", &Fork::src}, Field{"new_id", &Fork::new_id},
                      Field{"period", &Fork::period}, Field{"pulse_psyche", &Fork::pulse_psyche}};
  }
};

// Sits at index 14, the last of LiveCommands::Variant. A record added after it needs its
// declaration at the end of the live table.
struct PickSpec {
  std::optional<std::string> resolve;
  static constexpr std::string_view name = "PickSpec";
  static constexpr auto fields() { return std::tuple{Field{"resolve", &PickSpec::resolve}}; }
};

}  // namespace live

// The subcommands of `live`, in declaration order.
struct LiveCommands {
  using Start = live::Start;
  using Stop = live::Stop;
  using List = live::List;
  using Commune = live::Commune;
  using PulseWait = live::PulseWait;
  using ListPsyches = live::ListPsyches;
  using PsycheDownload = live::PsycheDownload;
  using ClearPsyche = live::ClearPsyche;
  using SuppressDrift = live::SuppressDrift;
  using Revive = live::Revive;
  using BootSpine = live::BootSpine;
  using Signoff = live::Signoff;
  using AmendSignoff = live::AmendSignoff;
  using Fork = live::Fork;
  using PickSpec = live::PickSpec;

  using Variant =
      std::variant<Start, Stop, List, Commune, PulseWait, ListPsyches, PsycheDownload, ClearPsyche,
                   SuppressDrift, Revive, BootSpine, Signoff, AmendSignoff, Fork, PickSpec>;
  // Holds one record, whose index is also its position in live_subcommands: Stop is 1, so the
  // conversion calls builder 1 to fill it. A default LiveCommands holds an empty Start, which is
  // an ordinary value and not a sign that no command was given.
  Variant value;

  // Returns null when another record is held. V must be one of this variant's own types, so asking
  // for top::List here does not compile.
  template <class V>
  const V* get_if() const noexcept {
    // The pointer refers into this object and becomes invalid with it, or when value takes another
    // record.
    return std::get_if<V>(&value);
  }
  // Compares which record is held first, then the records themselves. Their operator== is found
  // through namespace live, since argument-dependent lookup does not climb to the enclosing
  // kite::cli.
  friend bool operator==(const LiveCommands&, const LiveCommands&) = default;

  // Returns `live` with the live subcommand declarations appended, in the order above.
  static constexpr cmdline::Command declare_subcommands(cmdline::Command live);
};

// The records of the top-level commands.
namespace top {

// The shared record operations, found by argument-dependent lookup.
using cli::append_debug;
using cli::operator==;

// First in Commands::Variant, so it is also what a default Commands holds, with both strings
// empty.
struct Setup {
  std::string id;
  std::string mode;
  static constexpr std::string_view name = "Setup";
  static constexpr auto fields() {
    return std::tuple{Field{"id", &Setup::id}, Field{"mode", &Setup::mode}};
  }
};

struct Poll {
  std::string id;
  std::string mode;
  bool setup = false;
  bool live = false;
  bool psyche = false;
  // A plain integer has no state for absence, unlike pulse_interval. If the read fails, conversion
  // reports timeout as missing and the 0 is dropped with the record.
  std::uint64_t timeout = 0;
  std::optional<std::string> session_id;
  std::optional<std::uint64_t> pulse_interval;
  std::optional<std::string> parent;
  bool once = false;
  static constexpr std::string_view name = "Poll";
  static constexpr auto fields() {
    return std::tuple{Field{"id", &Poll::id},
                      Field{"mode", &Poll::mode},
                      Field{"setup", &Poll::setup},
                      Field{"live", &Poll::live},
                      Field{"psyche", &Poll::psyche},
                      Field{"timeout", &Poll::timeout},
                      Field{"session_id", &Poll::session_id},
                      Field{"pulse_interval", &Poll::pulse_interval},
                      Field{"parent", &Poll::parent},
                      Field{"once", &Poll::once}};
  }
};

struct Send {
  std::string target;
  std::optional<std::string> from;
  std::optional<std::string> reply_to;
  bool deferred = false;
  static constexpr std::string_view name = "Send";
  static constexpr auto fields() {
    return std::tuple{Field{"target", &Send::target}, Field{"from", &Send::from},
                      Field{"reply_to", &Send::reply_to}, Field{"deferred", &Send::deferred}};
  }
};

struct Ring {
  std::string target;
  std::optional<std::string> from;
  static constexpr std::string_view name = "Ring";
  static constexpr auto fields() {
    return std::tuple{Field{"target", &Ring::target}, Field{"from", &Ring::from}};
  }
};

// Matches live::List member for member yet is a separate type, so a flag added to one does not
// appear in the other.
struct List {
  bool all = false;
  bool offline = false;
  bool here = false;
  bool verbose = false;
  static constexpr std::string_view name = "List";
  static constexpr auto fields() {
    return std::tuple{Field{"all", &List::all}, Field{"offline", &List::offline},
                      Field{"here", &List::here}, Field{"verbose", &List::verbose}};
  }
};

struct Whoami {
  static constexpr std::string_view name = "Whoami";
  static constexpr auto fields() { return std::tuple{}; }
};

struct Stop {
  std::optional<std::string> id;
  bool all = false;
  static constexpr std::string_view name = "Stop";
  static constexpr auto fields() {
    return std::tuple{Field{"id", &Stop::id}, Field{"all", &Stop::all}};
  }
};

struct CleanupSession {
  std::optional<std::string> session_id;
  static constexpr std::string_view name = "CleanupSession";
  static constexpr auto fields() {
    return std::tuple{Field{"session_id", &CleanupSession::session_id}};
  }
};

// The capitals decide the word: GsdSetup gives gsd-setup, while GSDSetup would give g-s-d-setup.
struct GsdSetup {
  static constexpr std::string_view name = "GsdSetup";
  static constexpr auto fields() { return std::tuple{}; }
};

struct Reboot {
  std::optional<std::string> id;
  static constexpr std::string_view name = "Reboot";
  static constexpr auto fields() { return std::tuple{Field{"id", &Reboot::id}}; }
};

struct Signoff {
  std::string id;
  std::optional<std::string> has_psyche;
  static constexpr std::string_view name = "Signoff";
  static constexpr auto fields() {
    return std::tuple{Field{"id", &Signoff::id}, Field{"has_psyche", &Signoff::has_psyche}};
  }
};

struct Stash {
  std::string id;
  std::optional<std::string> has_psyche;
  static constexpr std::string_view name = "Stash";
  static constexpr auto fields() {
    return std::tuple{Field{"id", &Stash::id}, Field{"has_psyche", &Stash::has_psyche}};
  }
};

struct Reply {
  std::string sender;
  std::optional<std::string> my_id;
  static constexpr std::string_view name = "Reply";
  static constexpr auto fields() {
    return std::tuple{Field{"sender", &Reply::sender}, Field{"my_id", &Reply::my_id}};
  }
};

struct SessionResume {
  static constexpr std::string_view name = "SessionResume";
  static constexpr auto fields() { return std::tuple{}; }
};

// The last record before Live, so its declaration must be the last entry of messaging_commands;
// tree.hpp puts live_command straight after that table.
struct PluginSessionStart {
  static constexpr std::string_view name = "PluginSessionStart";
  static constexpr auto fields() { return std::tuple{}; }
};

// The one top-level record whose field is itself a group. For kite live stop, Live is built from
// match level 1 and the nested Stop from level 2. Without a subcommand, conversion fails with
// SubcommandMissing instead of leaving the default Start in place.
struct Live {
  LiveCommands command;
  static constexpr std::string_view name = "Live";
  // Because LiveCommands is a group, the check requires the declaration of live to carry the very
  // same table object, not an equal copy.
  static constexpr auto fields() { return std::tuple{Field{"command", &Live::command}}; }
};

// First record after Live, so its declaration heads hook_commands.
struct NewAlarm {
  std::string self_id;
  std::string time_spec;
  // Stored only as a path, with no file opened here. The type allows it together with message, or
  // neither; the record does not choose between them.
  std::optional<std::filesystem::path> message_file;
  std::vector<std::string> message;
  static constexpr std::string_view name = "NewAlarm";
  static constexpr auto fields() {
    return std::tuple{
        Field{"self_id", &NewAlarm::self_id}, Field{"time_spec", &NewAlarm::time_spec},
        Field{"message_file", &NewAlarm::message_file}, Field{"message", &NewAlarm::message}};
  }
};

struct VersionRemind {
  std::string old;
  static constexpr std::string_view name = "VersionRemind";
  static constexpr auto fields() { return std::tuple{Field{"old", &VersionRemind::old}}; }
};

struct HookSubagentStart {
  static constexpr std::string_view name = "HookSubagentStart";
  static constexpr auto fields() { return std::tuple{}; }
};

struct HookSubagentStop {
  static constexpr std::string_view name = "HookSubagentStop";
  static constexpr auto fields() { return std::tuple{}; }
};

struct ListWorking {
  std::optional<std::string> self_id;
  static constexpr std::string_view name = "ListWorking";
  static constexpr auto fields() { return std::tuple{Field{"self_id", &ListWorking::self_id}}; }
};

struct PsycheWrapper {
  std::string self_id;
  std::uint64_t period = 0;
  // Narrower than period: the type tops out at 4294967295. Debug output has an overload for this
  // width.
  std::uint32_t gen = 0;
  std::string session_name;
  // Text here, while Start, Revive and Fork hold a bool under the same name, so its declaration
  // must take a value rather than be a flag.
  std::string pulse_psyche;
  static constexpr std::string_view name = "PsycheWrapper";
  static constexpr auto fields() {
    return std::tuple{Field{"self_id", &PsycheWrapper::self_id},
                      Field{"period", &PsycheWrapper::period}, Field{"gen", &PsycheWrapper::gen},
                      Field{"session_name", &PsycheWrapper::session_name},
                      Field{"pulse_psyche", &PsycheWrapper::pulse_psyche}};
  }
};

struct SpineWrapper {
  std::string spine_id;
  std::string touch_id;
  static constexpr std::string_view name = "SpineWrapper";
  static constexpr auto fields() {
    return std::tuple{Field{"spine_id", &SpineWrapper::spine_id},
                      Field{"touch_id", &SpineWrapper::touch_id}};
  }
};

struct TouchWrapper {
  std::string spine_id;
  std::string touch_id;
  static constexpr std::string_view name = "TouchWrapper";
  static constexpr auto fields() {
    return std::tuple{Field{"spine_id", &TouchWrapper::spine_id},
                      Field{"touch_id", &TouchWrapper::touch_id}};
  }
};

// This record, HookIdle and HookPrompt have no members; the variant index alone tells them apart.
struct HookCheck {
  static constexpr std::string_view name = "HookCheck";
  static constexpr auto fields() { return std::tuple{}; }
};

struct HookIdle {
  static constexpr std::string_view name = "HookIdle";
  static constexpr auto fields() { return std::tuple{}; }
};

struct HookPrompt {
  static constexpr std::string_view name = "HookPrompt";
  static constexpr auto fields() { return std::tuple{}; }
};

struct Doctor {
  bool fix = false;
  static constexpr std::string_view name = "Doctor";
  static constexpr auto fields() { return std::tuple{Field{"fix", &Doctor::fix}}; }
};

// Last of 29 alternatives, at index 28; the conversion uses 29 to mean that no variant matched.
struct EchoCommune {
  bool force = false;
  bool forward_to_self = false;
  std::string session_uuid;
  std::string self_id;
  std::string psyche_id;
  static constexpr std::string_view name = "EchoCommune";
  static constexpr auto fields() {
    return std::tuple{Field{"force", &EchoCommune::force},
                      Field{"forward_to_self", &EchoCommune::forward_to_self},
                      Field{"session_uuid", &EchoCommune::session_uuid},
                      Field{"self_id", &EchoCommune::self_id},
                      Field{"psyche_id", &EchoCommune::psyche_id}};
  }
};

}  // namespace top

// The top-level commands, in declaration order.
struct Commands {
  using Setup = top::Setup;
  using Poll = top::Poll;
  using Send = top::Send;
  using Ring = top::Ring;
  using List = top::List;
  using Whoami = top::Whoami;
  using Stop = top::Stop;
  using CleanupSession = top::CleanupSession;
  using GsdSetup = top::GsdSetup;
  using Reboot = top::Reboot;
  using Signoff = top::Signoff;
  using Stash = top::Stash;
  using Reply = top::Reply;
  using SessionResume = top::SessionResume;
  using PluginSessionStart = top::PluginSessionStart;
  using Live = top::Live;
  using NewAlarm = top::NewAlarm;
  using VersionRemind = top::VersionRemind;
  using HookSubagentStart = top::HookSubagentStart;
  using HookSubagentStop = top::HookSubagentStop;
  using ListWorking = top::ListWorking;
  using PsycheWrapper = top::PsycheWrapper;
  using SpineWrapper = top::SpineWrapper;
  using TouchWrapper = top::TouchWrapper;
  using HookCheck = top::HookCheck;
  using HookIdle = top::HookIdle;
  using HookPrompt = top::HookPrompt;
  using Doctor = top::Doctor;
  using EchoCommune = top::EchoCommune;

  using Variant = std::variant<Setup, Poll, Send, Ring, List, Whoami, Stop, CleanupSession,
                               GsdSetup, Reboot, Signoff, Stash, Reply, SessionResume,
                               PluginSessionStart, Live, NewAlarm, VersionRemind, HookSubagentStart,
                               HookSubagentStop, ListWorking, PsycheWrapper, SpineWrapper,
                               TouchWrapper, HookCheck, HookIdle, HookPrompt, Doctor, EchoCommune>;
  // The index doubles as the position in top_level_commands. Live is 15, with fifteen records
  // before it, so messaging_commands must have fifteen entries.
  Variant value;

  // Constructs the first record, as the variant does. Written out rather than defaulted so that
  // value-initialising a Commands (as optional::emplace() does) does not clear the whole union
  // before constructing it: a measured part of a parse's cost.
  Commands() noexcept {}
  // Any one of the records: Commands{Commands::Send{...}}.
  template <class Record>
  requires std::is_constructible_v<Variant, Record&&> Commands(Record&& record)
      : value(std::forward<Record>(record)) {}

  // Sees only the top-level record. To reach a live subcommand, ask for top::Live first, then call
  // get_if() on its command.
  template <class V>
  const V* get_if() const noexcept {
    return std::get_if<V>(&value);
  }
  // The held index is compared before the contents, so a Signoff never equals a Stash with the
  // same strings.
  friend bool operator==(const Commands&, const Commands&) = default;

  // Returns `root` with the top-level declarations appended, in the order above.
  static constexpr cmdline::Command declare_subcommands(cmdline::Command root);
};

// The outer result of a parse. convert() starts from an empty Cli and fills command in place; if
// that fails, it replaces the whole result with an error, so the caller does not see a half-built
// command.
struct Cli {
  // Absent only when the matches name no command this model knows.
  std::optional<Commands> command;

  static constexpr std::string_view name = "Cli";
  static constexpr auto fields() { return std::tuple{Field{"command", &Cli::command}}; }

  // Parses a whole argument vector, program name first. Never throws, prints or exits: help
  // and version requests come back as a ParseError carrying the text.
  static ParseResult try_parse_args(const std::vector<std::string>& args);
  // The same for main()'s arguments; a null argv, or null entries, are taken as no words.
  static ParseResult try_parse_args(int argc, const char* const* argv);
};

// A group has no name or fields() of its own, so it needs these overloads beside the ones for
// records.
void append_debug(std::string& out, const LiveCommands& command);
void append_debug(std::string& out, const Commands& command);

// The header includes only iosfwd, which is enough to declare these; code that streams a command
// needs the full ostream header itself.
std::ostream& operator<<(std::ostream& out, const LiveCommands& command);
std::ostream& operator<<(std::ostream& out, const Commands& command);

}  // namespace kite::cli
