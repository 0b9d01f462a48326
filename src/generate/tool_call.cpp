#include "generate/tool_call.hpp"

#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"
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
      // A JSON number is written as a command line's number is.
      if (value.is(JsonValue::Type::Number)) return value.text;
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

Expected<GivenArgument, std::string> read_argument(const ToolArgument& argument,
                                                   const JsonValue& value) {
  const ArgumentShape shape = shape_of(*argument.arg);
  GivenArgument out;
  out.argument = &argument;
  const auto refuse = [&](std::string_view what) {
    return concat("the argument ", quoted_property(argument.property), " takes ", what);
  };
  if (shape.value == ArgumentShape::Json::Boolean && !shape.array) {
    if (!value.is(JsonValue::Type::Bool)) return refuse(json_type_name(shape.value, false));
    out.given = value.boolean;
    return out;
  }
  if (shape.array) {
    if (!value.is(JsonValue::Type::Array)) return refuse(json_type_name(shape.value, true));
    for (const JsonValue& item : value.items) {
      auto word = word_of(item, shape);
      if (!word) return refuse(json_type_name(shape.value, true));
      out.values.push_back(std::move(*word));
    }
  } else {
    auto word = word_of(value, shape);
    if (!word) return refuse(json_type_name(shape.value, false));
    out.values.push_back(std::move(*word));
  }
  out.given = !out.values.empty();
  return out;
}

const ToolArgument* argument_named(const Tool& tool, std::string_view property) {
  for (const ToolArgument& argument : tool.arguments) {
    if (argument.property == property) return &argument;
  }
  return nullptr;
}

}  // namespace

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
      if (exponent < 1'000'000) exponent = exponent * 10 + (c - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  const std::size_t first_nonzero = digits.find_first_not_of('0');
  if (first_nonzero == std::string::npos) return "0";  // -0 and 0.0e5 are zero too
  digits.erase(0, first_nonzero);
  const long long shift = exponent - static_cast<long long>(fraction_digits);
  if (shift < 0) {
    const auto dropped = static_cast<std::size_t>(-shift);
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

Expected<std::vector<std::string>, std::string> call_words(const Tool& tool,
                                                           const JsonValue& arguments) {
  if (!arguments.is(JsonValue::Type::Object)) return std::string{"the arguments are not an object"};
  std::vector<GivenArgument> given;
  for (const auto& [property, value] : arguments.members) {
    const ToolArgument* argument = argument_named(tool, property);
    if (argument == nullptr) {
      return concat("the tool ", quoted_property(tool.name), " has no argument ",
                    quoted_property(property));
    }
    auto read = read_argument(*argument, value);
    if (!read) return std::move(read.error());
    given.push_back(std::move(*read));
  }
  const auto given_for = [&](const ToolArgument& argument) -> const GivenArgument* {
    for (const GivenArgument& one : given) {
      if (one.argument == &argument && one.given) return &one;
    }
    return nullptr;
  };
  std::vector<std::string> words{std::string{tool.path.front()->word}};
  for (std::size_t level = 0; level < tool.path.size(); ++level) {
    if (level > 0) words.emplace_back(tool.path[level]->word);
    std::vector<const GivenArgument*> positionals;
    const ToolArgument* absent_positional = nullptr;
    for (const ToolArgument& argument : tool.arguments) {
      if (argument.level != level) continue;
      const GivenArgument* one = given_for(argument);
      const Arg& arg = *argument.arg;
      if (!arg.is_named()) {
        if (one == nullptr) {
          absent_positional = absent_positional ? absent_positional : &argument;
        } else if (absent_positional != nullptr) {
          return concat("the argument ", quoted_property(argument.property), " is given without ",
                        quoted_property(absent_positional->property),
                        ", which comes before it: positions are filled in order");
        } else {
          positionals.push_back(one);
        }
      } else if (one != nullptr && arg.is_counted) {
        // A count is the flag given that many times, up to kMostCounted as the schema says.
        const auto times = parse_unsigned(one->values.front(), kMostCounted);
        if (!times) {
          return concat("the argument ", quoted_property(argument.property),
                        " takes a count from 0 to ", std::to_string(kMostCounted));
        }
        words.insert(words.end(), static_cast<std::size_t>(*times), long_spelling(arg));
      } else if (one != nullptr && arg.form == ArgForm::Flag) {
        words.push_back(long_spelling(arg));
      } else if (one != nullptr) {
        for (const std::string& value : one->values) {
          words.push_back(concat(long_spelling(arg), "=", value));
        }
      }
    }
    if (positionals.empty()) continue;
    // Below the tool's own command a word could be read as a command word, so only the last
    // level's positionals stand after "--", which makes every later word a value.
    if (level + 1 == tool.path.size()) words.emplace_back("--");
    for (const GivenArgument* one : positionals) {
      words.insert(words.end(), one->values.begin(), one->values.end());
    }
  }
  return words;
}

ParsedCall parse_call(const Command& root, std::span<const std::string> words,
                      const ProgramParse& parse) {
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
    error = match(root, words, matches, &account);
  }
  ParsedCall parsed{parse_document(words, account, matches, error ? &*error : nullptr, record),
                    error.has_value()};
  if (!parsed.document.empty() && parsed.document.back() == '\n') parsed.document.pop_back();
  return parsed;
}

}  // namespace cmdline::generate
