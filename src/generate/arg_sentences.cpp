#include "generate/arg_sentences.hpp"

namespace cmdline::generate {
namespace {

std::string_view repetition_sentence(Repetition repetition) {
  switch (repetition) {
    case Repetition::Once:
      break;
    case Repetition::EachValueKept:
      return "May be given again; each value is kept.";
    case Repetition::LaterPositionals:
      return "Takes every positional word that follows; options among them are read as options.";
    case Repetition::RestOfLine:
      return "Takes every word that follows.";
    case Repetition::Counted:
      return "May be given again; the times are counted.";
  }
  return {};
}

}  // namespace

std::vector<Sentence> sentences_of(const ArgFacts& arg, const CommandPath& path) {
  std::vector<Sentence> out;
  if (arg.default_value) {
    out.push_back({Told::Default, "Default: ", {std::string{*arg.default_value}}, "."});
  }
  if (!arg.choices.empty()) {
    out.push_back({Told::Choices, "One of: ", {arg.choices.begin(), arg.choices.end()}, "."});
  }
  if (arg.repetition != Repetition::Once) {
    out.push_back({Told::Repetition, repetition_sentence(arg.repetition), {}, {}});
  }
  if (arg.inherited_from) {
    const CommandPath declared_by{path.program_name, path.chain.first(*arg.inherited_from + 1)};
    out.push_back({Told::Global,
                   "An option of ",
                   {path_text(declared_by)},
                   ", accepted by every command below it."});
  } else if (arg.global) {
    out.push_back({Told::Global, "Accepted by every command below this one too.", {}, {}});
  }
  if (!arg.excludes.empty())
    out.push_back({Told::Excludes, "Cannot be used with ", arg.excludes, "."});
  return out;
}

}  // namespace cmdline::generate
