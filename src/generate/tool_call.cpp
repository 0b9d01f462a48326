#include "generate/tool_call.hpp"

#include <limits>

#include "cmdline/help.hpp"
#include "cmdline/names.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/text.hpp"
#include "cmdline/value_kinds.hpp"
#include "generate/concat.hpp"
#include "generate/parse_document.hpp"

namespace cmdline::generate {
namespace {

// More digits than any argument's number can have: a longer one is written as given.
constexpr std::size_t kLongestWholeNumber = 40;

std::string quoted_property(std::string_view name) {
  return concat("'", name, "'");
}

// What a value of the shape must be, for a message: one value, or each item of an array.
std::string_view json_type_name(ArgumentShape::Json type, bool items) {
  switch (type) {
    case ArgumentShape::Json::Boolean:
      return items ? "an array of true or false values" : "true or false";
    case ArgumentShape::Json::WholeNumber:
      return items ? "an array of whole numbers (or their digits as strings)"
                   : "a whole number (or its digits as a string)";
    case ArgumentShape::Json::String:
      return items ? "an array of strings" : "a string";
    case ArgumentShape::Json::Number:
      return items ? "an array of numbers" : "a number";
  }
  return "a string";
}

// The word one JSON value gives, or none when its type is not the shape's.
std::optional<std::string> word_of(const JsonValue& value, const ArgumentShape& shape) {
  switch (shape.value) {
    case ArgumentShape::Json::Boolean:
      break;  // a flag gives no value word
    case ArgumentShape::Json::WholeNumber:
      if (value.is(JsonValue::Type::String)) return value.text;
      if (value.is(JsonValue::Type::Number)) return whole_number_word(value.text);
      break;
    case ArgumentShape::Json::String:
      if (value.is(JsonValue::Type::String)) return value.text;
      break;
    case ArgumentShape::Json::Number:
      // A JSON number is written as a command line's number is; a negative zero is the zero it
      // equals, so no value that is not below zero begins with '-'.
      if (value.is(JsonValue::Type::Number)) {
        return value.text.starts_with('-') && value.number == 0 ? std::string{"0"} : value.text;
      }
      break;
  }
  return std::nullopt;
}

// One argument as given by the call: the value words it stands for, or (for a flag) whether it
// is set. A flag set false and an empty list give nothing, as leaving them out does.
struct GivenArgument {
  const ToolArgument* argument = nullptr;
  bool given = false;
  std::vector<std::string> values;
};

// The value as a refusal quotes it: its JSON, cut short when long.
std::string shown_value(const JsonValue& value) {
  return excerpt(json_text(value));
}

CallRefusal refusal(CallFault fault, const ToolArgument& argument, std::string message) {
  CallRefusal out;
  out.fault = fault;
  out.message = std::move(message);
  out.property = argument.property;
  out.argument = &argument;
  return out;
}

Expected<GivenArgument, CallRefusal> read_argument(const ToolArgument& argument,
                                                   const JsonValue& value,
                                                   std::size_t& values_left) {
  const ArgumentShape shape = shape_of(*argument.arg);
  GivenArgument out;
  out.argument = &argument;
  const auto refuse = [&](std::string_view what) {
    CallRefusal refused = refusal(CallFault::WrongType, argument,
                                  concat("the property ", quoted_property(argument.property),
                                         " takes ", what, ", not ", shown_value(value)));
    refused.value = shown_value(value);
    return refused;
  };
  if (shape.value == ArgumentShape::Json::Boolean && !shape.array) {
    if (!value.is(JsonValue::Type::Bool)) return refuse(json_type_name(shape.value, false));
    out.given = value.boolean;
    // A negatable flag set false is given, as --no-NAME, which its default may need.
    if (argument.arg->is_negatable) {
      out.given = true;
      out.values.emplace_back(value.boolean ? "true" : "false");
    }
    return out;
  }
  if (shape.array) {
    if (!value.is(JsonValue::Type::Array)) return refuse(json_type_name(shape.value, true));
    for (const JsonValue& item : value.items) {
      auto word = word_of(item, shape);
      if (!word) return refuse(json_type_name(shape.value, true));
      // The values after the first of one time stand apart, where one that looks like an
      // option would be read as that (a negative number is a value where the kind reads one).
      if (shape.per_time > 1 && !out.values.empty() && word->size() > 1 && word->front() == '-' &&
          !rule_of(argument.arg->kind).dash_number_is_value) {
        CallRefusal refused =
            refusal(CallFault::Unplaceable, argument,
                    concat("the property ", quoted_property(argument.property), " cannot hold ",
                           quoted(*word),
                           " past its first value: it stands apart after the option, "
                           "where it would be read as an option"));
        refused.value = shown_value(value);
        return refused;
      }
      out.values.push_back(std::move(*word));
    }
    if (shape.per_time > 1 && out.values.size() != shape.per_time) {
      return refuse(concat("an array of exactly ", std::to_string(shape.per_time), " values"));
    }
  } else {
    auto word = word_of(value, shape);
    if (!word) return refuse(json_type_name(shape.value, false));
    out.values.push_back(std::move(*word));
  }
  if (shape.counted) {
    // A count is the flag given that many times, up to the shape's most as the schema says.
    const std::string& word = out.values.front();
    const auto times = parse_unsigned(word, shape.most.bits);
    if (!times) {
      const std::size_t sign = word.starts_with('+') ? 1 : 0;
      const bool digits =
          word.size() > sign && word.find_first_not_of("0123456789", sign) == std::string::npos;
      CallRefusal refused = refusal(
          digits ? CallFault::CountTooLarge : CallFault::WrongType, argument,
          concat("the property ", quoted_property(argument.property), " takes a count from 0 to ",
                 number_text(shape.most), ", not ", shown_value(value)));
      refused.value = shown_value(value);
      return refused;
    }
    out.values.assign(static_cast<std::size_t>(*times), std::string{});
  }
  if (out.values.size() > values_left) {
    CallRefusal refused =
        refusal(CallFault::TooManyValues, argument,
                concat("the call gives more than ", std::to_string(kMostCallValues),
                       " values, more than one call may"));
    return refused;
  }
  values_left -= out.values.size();
  out.given = !out.values.empty();
  return out;
}

// Whether a value placed before the command word below `above` would be read as that value:
// not as an option or a request ("-x", "--help"; a lone "-" is a value, and where a number is
// expected '-' is its sign) nor as a command word (a number compared as the number it is).
bool stands_before_command(const Command& above, const ArgumentShape& shape,
                           std::string_view word) {
  if (shape.value == ArgumentShape::Json::String && word.size() > 1 && word.front() == '-') {
    return false;
  }
  if (is_command_word_of(above, word)) return false;
  if (shape.value == ArgumentShape::Json::Number) {
    if (const auto whole = whole_number_word(word); whole && is_command_word_of(above, *whole)) {
      return false;
    }
  }
  return true;
}

CallRefusal unknown_property(const Tool& tool, const std::string& property) {
  CallRefusal out;
  out.fault = CallFault::UnknownProperty;
  out.property = property;
  NearestWord nearest{property};
  for (const ToolArgument& argument : tool.arguments) nearest.consider(argument.property);
  if (nearest.found()) out.suggestion = std::string{nearest.best_word()};
  out.message = concat("the tool ", quoted_property(tool.name), " has no property ",
                       quoted_property(property));
  if (!out.suggestion.empty()) {
    out.message += concat(": it must mean ", quoted_property(out.suggestion));
  }
  return out;
}

}  // namespace

// Works on the digits as text, so no precision is lost to a floating-point type. The point is
// removed and its place remembered as a count, then combined with the exponent into one shift:
// "1.50e1" gives digits "150", two fraction digits and exponent 1, so the shift is -1 and the
// result is "15". The input must already be a valid JSON number, since characters are not checked
// here.
std::optional<std::string> whole_number_word(std::string_view json_number) {
  std::string_view rest = json_number;
  const bool negative = !rest.empty() && rest.front() == '-';
  if (negative) rest.remove_prefix(1);
  std::string digits;
  std::size_t fraction_digits = 0;
  bool in_fraction = false;
  while (!rest.empty() && rest.front() != 'e' && rest.front() != 'E') {
    if (rest.front() == '.') {
      in_fraction = true;
    } else {
      digits += rest.front();
      fraction_digits += in_fraction ? 1 : 0;
    }
    rest.remove_prefix(1);
  }
  // The exponent, held within a bound far past any number an argument takes.
  long long exponent = 0;
  if (!rest.empty()) {
    rest.remove_prefix(1);
    const bool exponent_negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
    for (const char c : rest) {
      // Digits past the bound are skipped rather than added, so the value never exceeds 9,999,999
      // and cannot overflow, however long the exponent is written.
      if (exponent < 1'000'000) exponent = exponent * 10 + (c - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  // Zero has to leave before the shift is applied: "0e99" would otherwise count as too long and
  // keep its own text. Stripping leading zeros also makes the first digit nonzero, which the test
  // for dropped digits relies on.
  const std::size_t first_nonzero = digits.find_first_not_of('0');
  if (first_nonzero == std::string::npos) return "0";  // -0 and 0.0e5 are zero too
  digits.erase(0, first_nonzero);
  const long long shift = exponent - static_cast<long long>(fraction_digits);
  if (shift < 0) {
    const auto dropped = static_cast<std::size_t>(-shift);
    // A negative shift cuts digits off the end, which is allowed only when they are all zeros.
    // "1.5" would lose its 5, so it gives none; "0.5" has the single digit "5" left, and dropping
    // every digit would drop a nonzero one.
    if (dropped >= digits.size() ||
        digits.find_first_not_of('0', digits.size() - dropped) != std::string::npos) {
      return std::nullopt;
    }
    digits.resize(digits.size() - dropped);
  } else if (digits.size() + static_cast<std::size_t>(shift) > kLongestWholeNumber) {
    return std::string{json_number};
  } else {
    digits.append(static_cast<std::size_t>(shift), '0');
  }
  return negative ? "-" + digits : digits;
}

Expected<std::vector<std::string>, CallRefusal> call_words(const Tool& tool,
                                                           const JsonValue& arguments) {
  if (!arguments.is(JsonValue::Type::Object)) {
    CallRefusal refused;
    refused.fault = CallFault::NotAnObject;
    refused.value = shown_value(arguments);
    refused.message = concat("the arguments are not an object: ", refused.value);
    return refused;
  }
  // The arguments given, by their place in the tool's list.
  std::vector<GivenArgument> given(tool.arguments.size());
  std::size_t values_left = kMostCallValues;
  for (const auto& [property, value] : arguments.members) {
    const ToolArgument* argument = tool.argument(property);
    if (argument == nullptr) return unknown_property(tool, property);
    if (argument->placement == Placement::Never) {
      return refusal(CallFault::Unplaceable, *argument,
                     concat("the property ", quoted_property(argument->property), " ",
                            argument->never_because, ", so a call of this tool cannot give it"));
    }
    auto read = read_argument(*argument, value, values_left);
    if (!read) return std::move(read.error());
    given[static_cast<std::size_t>(argument - tool.arguments.data())] = std::move(*read);
  }
  const auto given_for = [&](const ToolArgument& argument) -> const GivenArgument* {
    const GivenArgument& one = given[static_cast<std::size_t>(&argument - tool.arguments.data())];
    return one.given ? &one : nullptr;
  };
  // The arguments of each level, in declaration order (the list holds the nearest level first).
  std::vector<std::vector<const ToolArgument*>> levels(tool.path.size());
  for (const ToolArgument& argument : tool.arguments) levels[argument.level].push_back(&argument);
  std::vector<std::string> words{std::string{tool.path.front()->word}};
  for (std::size_t level = 0; level < tool.path.size(); ++level) {
    if (level > 0) words.emplace_back(tool.path[level]->word);
    std::vector<const GivenArgument*> positionals;
    const ToolArgument* absent_positional = nullptr;
    for (const ToolArgument* argument : levels[level]) {
      const GivenArgument* one = given_for(*argument);
      const Arg& arg = *argument->arg;
      if (!arg.is_named()) {
        if (one == nullptr) {
          absent_positional = absent_positional ? absent_positional : argument;
        } else if (absent_positional != nullptr) {
          CallRefusal refused =
              refusal(CallFault::PositionalGap, *argument,
                      concat("the property ", quoted_property(argument->property),
                             " is given without ", quoted_property(absent_positional->property),
                             ", which comes before it: positions are filled in order"));
          refused.other_property = absent_positional->property;
          return refused;
        } else {
          positionals.push_back(one);
        }
      } else if (one != nullptr && arg.is_counted) {
        words.insert(words.end(), one->values.size(), own_spelling(arg));
      } else if (one != nullptr && arg.form == ArgForm::Flag) {
        const bool off = arg.is_negatable && !one->values.empty() && one->values[0] == "false";
        words.push_back(off ? "--no-" + own_spelling(arg).substr(2) : own_spelling(arg));
      } else if (one != nullptr && shape_of(arg).per_time > 1) {
        // One time, its values together: the first attached, the others after it.
        words.push_back(concat(own_spelling(arg), "=", one->values.front()));
        words.insert(words.end(), one->values.begin() + 1, one->values.end());
      } else if (one != nullptr) {
        for (const std::string& value : one->values) {
          words.push_back(concat(own_spelling(arg), "=", value));
        }
      }
    }
    if (positionals.empty()) continue;
    // The tool's own positionals stand after "--", which makes every later word a value.
    // Above it a word could be read as a command word, so "--" cannot go there: a value that
    // would not be read as itself is refused.
    const bool last = level + 1 == tool.path.size();
    if (last) words.emplace_back("--");
    for (const GivenArgument* one : positionals) {
      for (const std::string& value : one->values) {
        if (!last &&
            !stands_before_command(*tool.path[level], shape_of(*one->argument->arg), value)) {
          CallRefusal refused =
              refusal(CallFault::Unplaceable, *one->argument,
                      concat("the property ", quoted_property(one->argument->property),
                             " cannot be ", quoted(value), ": it stands before the command word ",
                             quoted(tool.path[level + 1]->word), ", where it would be read as ",
                             is_command_word_of(*tool.path[level], value) || value.size() < 2 ||
                                     value.front() != '-'
                                 ? "a command word"
                                 : "an option"));
          refused.value = quoted(value);
          return refused;
        }
        words.push_back(value);
      }
    }
  }
  return words;
}

ParsedCall parse_call(const Command& root, std::span<const std::string> words,
                      const ProgramParse& parse, const Environment& environment) {
  WordAccount account;
  Matches matches;
  std::optional<Error> error;
  std::string record;
  if (parse) {
    auto parsed = parse(words, matches, &account);
    if (parsed) {
      record = std::move(*parsed);
    } else {
      error = std::move(parsed.error());
    }
  } else {
    error = match(root, words, matches, environment, &account);
  }
  ParsedCall parsed{
      parse_document(root, words, account, matches, error ? &*error : nullptr, record),
      error.has_value(),
      {}};
  if (!parsed.document.empty() && parsed.document.back() == '\n') parsed.document.pop_back();
  if (error) parsed.summary = summary_of(*error, properties_of(root, *error));
  return parsed;
}

std::string refusal_document(const Tool& tool, std::string_view program,
                             const CallRefusal& refusal) {
  Error facts;
  facts.message = refusal.message;
  facts.program = std::string{program};
  std::vector<const Command*> chain{tool.path.begin(), tool.path.end()};
  const CommandPath path{program, chain};
  facts.usage = usage_line(path);
  for (std::size_t level = 1; level < tool.path.size(); ++level) {
    facts.command_words.emplace_back(tool.path[level]->word);
  }
  if (refusal.argument != nullptr) {
    facts.argument_id = std::string{refusal.argument->arg->id};
    facts.argument = display_name(*refusal.argument->arg);
  }
  if (const ToolArgument* other = tool.argument(refusal.other_property)) {
    facts.other_argument = display_name(*other->arg);
  }
  // The word is what the call gave wrong: the unknown property's name, or the value.
  facts.word = refusal.fault == CallFault::UnknownProperty ? refusal.property : refusal.value;
  facts.suggestion = refusal.suggestion;
  ErrorProperties properties;
  properties.property = refusal.property;
  properties.other_property = refusal.other_property;
  std::string document =
      refused_document(facts, refusal.code(), call_code_of(refusal.fault).kind, properties);
  if (!document.empty() && document.back() == '\n') document.pop_back();
  return document;
}

}  // namespace cmdline::generate
