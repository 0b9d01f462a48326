/*
 * Turns the facts of one argument into short sentences, each tagged with the fact it tells. The
 * tests run in a fixed order and append to one vector, so their order in the code is the order of
 * the sentences. Fixed wording is held as views of string literals, while the words that vary are
 * stored as strings in the sentence itself.
 */
#include "generate/arg_sentences.hpp"

#include "cmdline/value_kinds.hpp"

namespace cmdline::generate {
namespace {

// The views returned point at string literals, so a Sentence can keep one as its lead after this
// returns.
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
    case Repetition::LastWins:
      return "May be given again; the last value given is the one taken.";
  }
  return {};
}

}  // namespace

std::vector<Sentence> sentences_of(const ArgFacts& arg, const CommandPath& path) {
  std::vector<Sentence> out;
  if (arg.default_value) {
    out.push_back({Told::Default, "Default: ", {std::string{*arg.default_value}}, "."});
  }
  if (!arg.env_name.empty()) {
    out.push_back({Told::Environment,
                   "Taken from the environment variable ",
                   {std::string{arg.env_name}},
                   " when not given."});
  }
  // Overrides the default ", " between words, so bounds of 1 and 10 read "From 1 to 10."
  if (const auto bounds = shown_bounds(arg)) {
    out.push_back({Told::Bounds, "From ", {bounds->least, bounds->most}, ".", " to "});
  }
  if (!arg.choices.empty()) {
    out.push_back({Told::Choices, "One of: ", {arg.choices.begin(), arg.choices.end()}, "."});
  }
  // At most one branch of this chain speaks: an argument with a bare value gets no separate
  // attached-only sentence, since this one already says so.
  if (arg.bare_value) {
    out.push_back({Told::Values,
                   "Its value may be left out, which stands for ",
                   {std::string{*arg.bare_value}},
                   "; a value is given only attached."});
  } else if (arg.attached_only) {
    out.push_back(
        {Told::Values,
         "Its value is given only attached, as in ",
         {(arg.long_name.empty() ? arg.short_name : arg.long_name) + "=" + arg.value_name},
         "."});
  } else if (arg.until_option) {
    // With least 1 and most 3 this gives "1 to 3"; with most equal to kAnyCount it stays "1" here
    // and gains " or more" below.
    std::string bounds = std::to_string(arg.least_values);
    if (arg.most_values != kAnyCount) bounds += " to " + std::to_string(arg.most_values);
    out.push_back({Told::Values,
                   "Takes every word up to the next option each time it is given, how many: ",
                   {bounds + (arg.most_values == kAnyCount ? " or more" : "")},
                   "."});
  } else if (arg.most_values != 1) {
    out.push_back({Told::Values,
                   "Takes ",
                   {std::to_string(arg.most_values)},
                   " values each time it is given."});
  }
  if (arg.delimiter) {
    out.push_back(
        {Told::Values, "Each value is split at ", {std::string{'\'', *arg.delimiter, '\''}}, "."});
  }
  // The whole sentence is in the lead, with no words and an empty tail.
  if (arg.repetition != Repetition::Once) {
    out.push_back({Told::Repetition, repetition_sentence(arg.repetition), {}, {}});
  }
  if (arg.most_times) {
    out.push_back(
        {Told::Repetition, "May be given at most ", {std::to_string(*arg.most_times)}, " times."});
  }
  if (arg.inherited_from) {
    // inherited_from is an index into the chain, hence the + 1: index 0 keeps just the first
    // command. It must be less than the chain's length.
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
