#include "generate/tool_schema.hpp"

#include <algorithm>
#include <limits>

#include "cmdline/builtins.hpp"
#include "cmdline/help.hpp"
#include "cmdline/matches.hpp"
#include "cmdline/names.hpp"
#include "cmdline/value_kinds.hpp"
#include "generate/concat.hpp"
#include "generate/json.hpp"
#include "generate/parse_schema_text.hpp"

namespace cmdline::generate {

bool takes_values_together(const Arg& arg) noexcept {
  return arg.most_values > 1 && arg.least_values == arg.most_values && !arg.until_option &&
         !arg.takes_many && !arg.takes_rest && arg.delimiter == '\0' && !arg.value_optional;
}

ArgumentShape shape_of(const Arg& arg) noexcept {
  ArgumentShape shape;
  shape.array = arg.takes_rest || arg.takes_many;
  if (shape.array) shape.max_items = arg.most_times;
  if (takes_values_together(arg)) {
    shape.array = true;
    shape.per_time = arg.most_values;
  }
  if (arg.is_counted) {
    shape.value = ArgumentShape::Json::WholeNumber;
    shape.least = Bound::of(std::uint64_t{0});
    // A flag that may be given at most so many times is counted to that.
    shape.most = Bound::of(arg.most_times != 0 && arg.most_times < kMostCounted
                               ? std::uint64_t{arg.most_times}
                               : kMostCounted);
    shape.counted = true;
    return shape;
  }
  if (arg.form == ArgForm::Flag) {
    shape.value = ArgumentShape::Json::Boolean;
    return shape;
  }
  // What the kind's row says a value is in JSON.
  const ValueKindRule& rule = rule_of(arg.kind);
  switch (rule.json) {
    case JsonType::String:
      shape.value = ArgumentShape::Json::String;
      shape.min_length = rule.min_length;
      if (rule.completion == Completion::Choices) shape.choices = arg.choice_list;
      if (arg.kind == ValueKind::Own) shape.own_schema = arg.own_kind->schema_text;
      break;
    case JsonType::Integer:
      shape.value = ArgumentShape::Json::WholeNumber;
      shape.least = least_of(arg);
      shape.most = most_of(arg);
      break;
    case JsonType::Number:
      shape.value = ArgumentShape::Json::Number;
      shape.least = arg.least;
      shape.most = arg.most;
      break;
  }
  return shape;
}

std::string UniqueNames::take(std::string name) {
  if (taken_.insert(name).second) return name;
  // Room for '_' and the digits of any count of names a tree can have.
  constexpr std::size_t kRoomForNumber = 21;
  static_assert(kLongestName > 2 * kRoomForNumber, "a numbered name keeps a stem of its own");
  std::string stem = name.substr(0, std::min(name.size(), kLongestName - kRoomForNumber));
  std::uint64_t& next = next_.try_emplace(stem, 2).first->second;
  // Every number tried and found taken is a name taken before, each met by one stem alone (it
  // is the name up to its last '_'), so the tries of all names together are as many as names.
  for (;; ++next) {
    std::string candidate = concat(stem, "_", std::to_string(next));
    if (taken_.insert(candidate).second) {
      ++next;
      return candidate;
    }
  }
}

const ToolArgument* Tool::argument(std::string_view property) const {
  const auto found = by_property.find(std::string{property});
  return found == by_property.end() ? nullptr : &arguments[found->second];
}

bool is_command_word_of(const Command& command, std::string_view word) {
  if (has_help_command(command) && word == kHelpCommandWord) return true;
  for (const Command& sub : command.subcommand_list) {
    if (sub.word == word) return true;
    for (const Alias& alias : sub.alias_list) {
      if (alias.word == word) return true;
    }
  }
  return false;
}

namespace {

// Whether a command can run: one that needs a subcommand never does, nor one that answers an
// empty line with its help and has no argument to make the line anything else.
bool runs_something(const Command& command) {
  return !command.requires_subcommand &&
         !(command.shows_help_when_empty && command.arg_list.empty());
}

bool is_letter_or_digit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// `text` within kLongestName characters, each one `keeps` holds and the others written '_'.
template <class Keeps>
std::string name_part(std::string_view text, Keeps keeps) {
  std::string out;
  for (const char c : text.substr(0, kLongestName)) out += keeps(c) ? c : '_';
  return out;
}

bool is_property_char(char c) {
  return is_letter_or_digit(c) || c == '_' || c == '-' || c == '.';
}

std::string name_from(const std::vector<const Command*>& path) {
  std::string name;
  // The root's word names the program; a tool is named by the words below it.
  for (std::size_t i = path.size() > 1 ? 1 : 0; i < path.size(); ++i) {
    if (!name.empty()) name += '_';
    name += name_part(path[i]->word, is_letter_or_digit);
    if (name.size() >= kLongestToolName) break;
  }
  if (name.empty()) name = "run";
  if (name.size() > kLongestToolName) name.resize(kLongestToolName);
  return name;
}

// Why a call of a tool cannot give `arg`, declared by `command` (at the tool's own level or
// above it), or empty when it can.
std::string_view never_because(const Arg& arg, const Command& command, bool own_level) {
  if ((arg.until_option || arg.least_values != 1 || arg.most_values != 1) &&
      !takes_values_together(arg)) {
    return "takes a varying count of values at a time (or every word up to the next option, or "
           "several each time it is given again), which a call cannot give yet";
  }
  if (arg.delimiter != '\0' && arg.kind != ValueKind::Text) {
    return "splits each value at a character, which a call can give only for text";
  }
  if (own_level || arg.is_named()) return {};
  if (arg.takes_rest) return "takes the rest of the line, the command words after it too";
  if (command.options_before_positionals || command.positionals_or_subcommand ||
      command.takes_external) {
    return "ends the reading of its command's options and command words once it is given";
  }
  return {};
}

void place(ToolArgument& argument, const Command& command, std::size_t levels) {
  const bool own_level = argument.level + 1 == levels;
  argument.never_because = never_because(*argument.arg, command, own_level);
  if (!argument.never_because.empty()) {
    argument.placement = Placement::Never;
  } else if (argument.arg->is_named()) {
    argument.placement = Placement::Named;
  } else {
    argument.placement = own_level ? Placement::AfterDash : Placement::BeforeCommand;
  }
}

void collect(const Command& command, std::vector<const Command*>& path, std::vector<Tool>& tools,
             UniqueNames& taken) {
  path.push_back(&command);
  std::vector<ToolArgument> arguments;
  if (runs_something(command)) arguments = arguments_along(path);
  // A command that answers an empty line with its help runs only given one of its own
  // arguments; with none a call can give (all hidden), it is no tool.
  const bool own_given = std::any_of(arguments.begin(), arguments.end(), [&](const auto& one) {
    return one.level + 1 == path.size() && one.placement != Placement::Never;
  });
  if (runs_something(command) && (own_given || !command.shows_help_when_empty)) {
    Tool tool{taken.take(name_from(path)), path, std::move(arguments), {}};
    tool.by_property.reserve(tool.arguments.size());
    for (std::size_t i = 0; i < tool.arguments.size(); ++i) {
      tool.by_property.emplace(tool.arguments[i].property, i);
    }
    tools.push_back(std::move(tool));
  }
  for (const Command& sub : command.subcommand_list) {
    if (!sub.is_hidden) collect(sub, path, tools, taken);
  }
  path.pop_back();
}

// Decimal digits that stand for a number from 0 to `maximum`, as a regular expression: fewer
// digits than it has, or as many and below it from some digit on, or it.
std::string digits_at_most(std::uint64_t maximum) {
  const std::string top = std::to_string(maximum);
  std::string pattern = top;
  if (top.size() > 1) pattern += concat("|[0-9]{1,", std::to_string(top.size() - 1), "}");
  for (std::size_t i = 0; i < top.size(); ++i) {
    // No digit is below a 0; below a leading 1 is only a leading 0, which "0*" takes.
    if (top[i] == '0' || (i == 0 && top[i] == '1' && top.size() > 1)) continue;
    pattern += '|';
    pattern += top.substr(0, i);
    pattern += top[i] == '1' ? std::string{"0"} : concat("[0-", std::string(1, top[i] - 1), "]");
    if (const std::size_t rest = top.size() - i - 1; rest > 0) {
      pattern += concat("[0-9]{", std::to_string(rest), "}");
    }
  }
  return pattern;
}

// Decimal digits that stand for a number from `low` to `high` (0 < low <= high), as a regular
// expression: for each count of digits, the numbers of that many between them, split where the
// first digits part.
std::string digits_between(std::string_view low, std::string_view high) {
  // low and high have as many digits here.
  if (low.empty()) return {};
  if (low.front() == high.front()) {
    const std::string rest = digits_between(low.substr(1), high.substr(1));
    const bool several = rest.find('|') != std::string::npos;
    return concat(std::string(1, low.front()), several ? "(" : "", rest, several ? ")" : "");
  }
  const std::size_t rest = low.size() - 1;
  const auto range = [](char from, char to) {
    return from == to ? std::string(1, from)
                      : concat("[", std::string(1, from), "-", std::string(1, to), "]");
  };
  const auto any = [&](std::size_t count) {
    return count == 0 ? std::string{} : concat("[0-9]{", std::to_string(count), "}");
  };
  const bool low_rest_zero = low.substr(1).find_first_not_of('0') == std::string_view::npos;
  const bool high_rest_nine = high.substr(1).find_first_not_of('9') == std::string_view::npos;
  if (low_rest_zero && high_rest_nine) return range(low.front(), high.front()) + any(rest);
  std::string out;
  const auto add = [&](const std::string& part) {
    if (!out.empty()) out += '|';
    out += part;
  };
  char from = low.front();
  if (!low_rest_zero) {
    add(concat(std::string(1, from), "(", digits_between(low.substr(1), std::string(rest, '9')),
               ")"));
    ++from;
  }
  char to = high.front();
  if (!high_rest_nine) --to;
  if (from <= to) add(range(from, to) + any(rest));
  if (!high_rest_nine) {
    add(concat(std::string(1, high.front()), "(",
               digits_between(std::string(rest, '0'), high.substr(1)), ")"));
  }
  return out;
}

// Decimal digits for a number from `low` to `high`, with no sign and leading zeros left to the
// caller's pattern.
std::string magnitudes(std::uint64_t low, std::uint64_t high) {
  if (low == 0) return digits_at_most(high);
  std::string out;
  const std::string top = std::to_string(high);
  for (std::size_t count = std::to_string(low).size(); count <= top.size(); ++count) {
    const std::uint64_t first = count == std::to_string(low).size() ? low : 0;
    const std::string from =
        first != 0 ? std::to_string(first) : concat("1", std::string(count - 1, '0'));
    const std::string to = count == top.size() ? top : std::string(count, '9');
    if (!out.empty()) out += '|';
    out += digits_between(from, to);
  }
  return out;
}

// The words of a whole number from `least` to `most`, as a regular expression: at most one '+'
// before one that is not negative, '-' before one that is, and leading zeros.
std::string whole_number_pattern(Bound least, Bound most) {
  const bool negatives = least.form == NumberForm::Signed && as_signed(least.bits) < 0;
  const bool positives = !(most.form == NumberForm::Signed && as_signed(most.bits) < 0);
  const auto magnitude = [](Bound bound) {
    return bound.form == NumberForm::Signed && as_signed(bound.bits) < 0
               ? std::uint64_t{0} - bound.bits
               : bound.bits;
  };
  std::string positive;
  if (positives) {
    positive =
        concat("\\+?0*(", magnitudes(negatives ? 0 : magnitude(least), magnitude(most)), ")");
  }
  if (!negatives) return concat("^", positive, "$");
  const std::string negative =
      concat("-0*(", magnitudes(positives ? 1 : magnitude(most), magnitude(least)), ")");
  if (!positives) return concat("^", negative, "$");
  return concat("^(", positive, "|", negative, ")$");
}

// 2^53 - 1: beyond it a JSON reader that holds numbers as doubles loses digits.
constexpr std::uint64_t kLargestExactInDouble = (std::uint64_t{1} << 53) - 1;

// Whether a number of the bounds has more digits than a double holds exactly.
bool beyond_double(Bound least, Bound most) {
  const Bound exact = Bound::of(kLargestExactInDouble);
  const Bound negative_exact = Bound::of(-static_cast<std::int64_t>(kLargestExactInDouble));
  return compare_numbers(most, exact) > 0 || compare_numbers(least, negative_exact) < 0;
}

// Whether `word` is a whole number as JSON writes one (no '+', no leading 0), so a JSON number
// equal to it gives it as its word.
bool is_plain_integer(std::string_view word) {
  const std::string_view digits = word.starts_with('-') ? word.substr(1) : word;
  return !digits.empty() && digits.size() < 19 && (digits == "0" || digits.front() != '0') &&
         digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// What a value placed before a command word may not be: text that looks like an option ("-x",
// "--help"; a lone "-" is a value, and a number's '-' is read as its sign), and the command's
// own words, as strings and, for a number, as the number a call may give instead.
void write_placeable(JsonObject& schema, const ArgumentShape& shape, const Command& above) {
  if (shape.value == ArgumentShape::Json::String && shape.choices.empty()) {
    schema.text("pattern", "^(?:$|-$|[^-])");
  }
  std::string words;
  std::string numbers;
  const auto add = [&](std::string_view word) {
    if (!shape.choices.empty()) {
      bool chosen = false;
      for (const std::string_view choice : shape.choices) chosen = chosen || choice == word;
      if (!chosen) return;  // the enum refuses it already
    }
    if ((shape.value == ArgumentShape::Json::WholeNumber ||
         shape.value == ArgumentShape::Json::Number) &&
        is_plain_integer(word)) {
      numbers += concat(numbers.empty() ? "" : ",", word);
    }
    if (!words.empty()) words += ',';
    append_json_string(words, word);
  };
  if (has_help_command(above)) add(kHelpCommandWord);
  for (const Command& sub : above.subcommand_list) {
    add(sub.word);
    for (const Alias& alias : sub.alias_list) add(alias.word);
  }
  if (words.empty()) return;
  JsonObject never{schema.key("not")};
  never.key("enum") += concat("[", words, numbers.empty() ? "" : ",", numbers, "]");
}

// The members that say what one value looks like, written into the object `schema`. A value
// placed before a command word is held to what can stand there (write_placeable).
void write_value_schema(JsonObject& schema, const ArgumentShape& shape,
                        const Command* placed_before = nullptr) {
  switch (shape.value) {
    case ArgumentShape::Json::Boolean:
      schema.text("type", "boolean");
      break;
    case ArgumentShape::Json::String:
      schema.text("type", "string");
      if (shape.min_length > 0) schema.key("minLength") += std::to_string(shape.min_length);
      if (!shape.choices.empty()) schema.texts("enum", shape.choices);
      if (!shape.own_schema.empty()) schema.key("allOf") += concat("[", shape.own_schema, "]");
      break;
    case ArgumentShape::Json::WholeNumber: {
      // The word a command line would hold is accepted too: the engine reads it, digits with
      // at most one leading sign.
      std::string& out = schema.key("anyOf");
      out += '[';
      {
        JsonObject number{out};
        number.text("type", "integer");
        number.key("minimum") += number_text(shape.least);
        number.key("maximum") += number_text(shape.most);
      }
      out += ',';
      {
        JsonObject digits{out};
        digits.text("type", "string");
        digits.text("pattern", whole_number_pattern(shape.least, shape.most));
        digits.text("description",
                    beyond_double(shape.least, shape.most)
                        ? "the same number as a string of decimal digits: give a number beyond "
                          "2^53 - 1 (9007199254740991) this way, since a JSON reader that holds "
                          "numbers as doubles (JavaScript's) would change its last digits"
                        : "the same number as a string of decimal digits");
      }
      out += ']';
      break;
    }
    case ArgumentShape::Json::Number:
      schema.text("type", "number");
      if (shape.least.set()) schema.key("minimum") += number_text(shape.least);
      if (shape.most.set()) schema.key("maximum") += number_text(shape.most);
      break;
  }
  if (placed_before != nullptr) write_placeable(schema, shape, *placed_before);
}

// What a value word standing apart after its option may not be: one that looks like an option
// ("-x"; a lone "-" is a value), a negative number among them.
void write_not_option_like(JsonObject& schema, const ArgumentShape& shape) {
  if (shape.value == ArgumentShape::Json::String) {
    if (shape.choices.empty()) schema.text("pattern", "^(?:$|-$|[^-])");
    return;
  }
  if (shape.value == ArgumentShape::Json::Number) {
    schema.key("not") += R"({"exclusiveMaximum":0})";
    return;
  }
  schema.key("not") +=
      R"({"anyOf":[{"type":"number","exclusiveMaximum":0},{"type":"string","pattern":"^-."}]})";
}

// The default as JSON, for an argument that declares one (a flag's is false).
void write_default(JsonObject& property, const Arg& arg, const ArgumentShape& shape) {
  if (shape.value == ArgumentShape::Json::Boolean) {
    property.key("default") += "false";
    return;
  }
  if (shape.counted) {
    property.key("default") += "0";
    return;
  }
  if (!arg.default_text) return;
  std::string& out = property.key("default");
  if (shape.array) out += '[';
  if (shape.value == ArgumentShape::Json::WholeNumber ||
      shape.value == ArgumentShape::Json::Number) {
    const Bound number{rule_of(arg.kind).number, checked_value(arg, *arg.default_text).value_or(0)};
    out += number_text(number);
  } else {
    append_json_string(out, *arg.default_text);
  }
  if (shape.array) out += ']';
}

// What a value of `arg` is, in words, for a description made where the tables give no help.
std::string kind_phrase(const Arg& arg, const ArgumentShape& shape) {
  if (shape.counted) {
    return concat("the times the flag is given, from 0 to ", number_text(shape.most));
  }
  if (shape.value == ArgumentShape::Json::Boolean) return "a flag: true gives it";
  std::string what;
  if (!shape.choices.empty()) {
    what = "one of";
    for (std::size_t i = 0; i < shape.choices.size(); ++i) {
      what += concat(i == 0 ? " " : ", ", shape.choices[i]);
    }
  } else if (shape.value == ArgumentShape::Json::WholeNumber) {
    what =
        concat("a whole number from ", number_text(shape.least), " to ", number_text(shape.most));
  } else if (shape.value == ArgumentShape::Json::Number) {
    what = "a number";
    if (shape.least.set()) what += concat(", at least ", number_text(shape.least));
    if (shape.most.set()) what += concat(", at most ", number_text(shape.most));
  } else {
    what = std::string{kind_name(arg)};
    if (arg.kind == ValueKind::Own && !arg.own_kind->what_text.empty()) {
      what = arg.own_kind->what_text;
    }
    if (arg.kind == ValueKind::Path) what = "a path (not empty)";
    if (arg.kind == ValueKind::Text) what = "text";
  }
  if (shape.per_time > 1) {
    return concat(std::to_string(shape.per_time), " values at a time, each ", what);
  }
  if (arg.takes_rest) return concat("a list of ", what, " (the rest of the line)");
  if (arg.takes_many) return concat("a list, each value ", what);
  return what;
}

// A description from what the declaration says, for an argument without help: the command it
// belongs to, how the line writes it, what its value is and its default.
std::string made_description(const ToolArgument& argument, const Tool& tool,
                             const ArgumentShape& shape) {
  const Arg& arg = *argument.arg;
  std::string words;
  for (std::size_t level = 0; level <= argument.level; ++level) {
    words += concat(level == 0 ? "" : " ", tool.path[level]->word);
  }
  std::string text = concat(display_name(arg), " of `", words, "`: ", kind_phrase(arg, shape));
  if (arg.default_text && !shape.counted && shape.value != ArgumentShape::Json::Boolean) {
    text += concat("; default ", *arg.default_text);
  }
  if (arg.must_be_given()) text += "; required";
  return text;
}

void write_property(JsonObject& properties, const ToolArgument& argument, const Tool& tool) {
  const Arg& arg = *argument.arg;
  const ArgumentShape shape = shape_of(arg);
  JsonObject property{properties.key(argument.property)};
  if (argument.placement == Placement::Never) {
    property.text("description",
                  concat(display_name(arg), " of `", tool.path[argument.level]->word, "` ",
                         argument.never_because, ", so a call of this tool cannot give it"));
    JsonObject{property.key("not")};
    return;
  }
  property.text("description",
                arg.help_text.empty() ? made_description(argument, tool, shape) : arg.help_text);
  const Command* placed_before =
      argument.placement == Placement::BeforeCommand ? tool.path[argument.level] : nullptr;
  if (shape.per_time > 1) {
    // The values of one time: the first attached to the option, the others the words after
    // it, where one that looks like an option would be read as that (a number's '-' too,
    // unless its kind reads a negative number as a value).
    property.text("type", "array");
    std::string& items = property.key("prefixItems");
    items += '[';
    for (std::uint32_t i = 0; i < shape.per_time; ++i) {
      if (i > 0) items += ',';
      JsonObject item{items};
      write_value_schema(item, shape, placed_before);
      if (i > 0 && !rule_of(arg.kind).dash_number_is_value) write_not_option_like(item, shape);
    }
    items += ']';
    property.key("items") += "false";
    property.key("minItems") += std::to_string(shape.per_time);
    property.key("maxItems") += std::to_string(shape.per_time);
    return;
  }
  if (shape.array) {
    property.text("type", "array");
    {
      JsonObject items{property.key("items")};
      write_value_schema(items, shape, placed_before);
    }
    if (arg.must_be_given()) property.key("minItems") += "1";
    if (shape.max_items != 0) property.key("maxItems") += std::to_string(shape.max_items);
  } else {
    write_value_schema(property, shape, placed_before);
  }
  write_default(property, arg, shape);
}

// The schema a value holds to when it gives its argument: for a flag true, for a count not 0,
// for a list not empty (false, 0 and [] give no word, as leaving them out does); any value
// else.
void write_given_value(std::string& out, const ArgumentShape& shape) {
  if (shape.array) {
    JsonObject list{out};
    list.text("type", "array");
    list.key("minItems") += "1";
  } else if (shape.counted) {
    out += R"({"anyOf":[{"type":"integer","minimum":1},{"type":"string","pattern":"[1-9]"}]})";
  } else if (shape.value == ArgumentShape::Json::Boolean) {
    out += R"({"const":true})";
  } else {
    out += "true";
  }
}

// A schema that holds when every argument of `given` is given. Each is named in "properties"
// beside "required", as a strict validator asks.
void write_given(std::string& out, const std::vector<const ToolArgument*>& given) {
  JsonObject condition{out};
  std::vector<std::string_view> names;
  for (const ToolArgument* argument : given) names.push_back(argument->property);
  condition.texts("required", names);
  JsonObject properties{condition.key("properties")};
  for (const ToolArgument* argument : given) {
    write_given_value(properties.key(argument->property), shape_of(*argument->arg));
  }
}

// The rules between arguments: those that exclude each other are not both given; a positional
// is given only with every optional one before it (positions are filled in order); and a
// command that shows its help when given nothing is given one of its own.
std::vector<std::string> rules_between(const Tool& tool) {
  std::vector<std::string> rules;
  const auto& arguments = tool.arguments;
  // The arguments of each level, for the conflicts, which bind arguments of one command.
  std::vector<std::unordered_map<const Arg*, const ToolArgument*>> by_arg(tool.path.size());
  for (const ToolArgument& argument : arguments) by_arg[argument.level][argument.arg] = &argument;
  for (const ToolArgument& argument : arguments) {
    const Command& command = *tool.path[argument.level];
    for (const std::string_view id : argument.arg->conflicting_ids) {
      const std::size_t index = command.index_of(id);
      if (index == Command::npos) continue;
      const auto other = by_arg[argument.level].find(&command.arg_list[index]);
      if (other == by_arg[argument.level].end()) continue;
      std::string rule;
      {
        JsonObject never{rule};
        write_given(never.key("not"), {&argument, other->second});
      }
      rules.push_back(std::move(rule));
    }
  }
  // A positional asks for the optional one just before it, which asks for the one before it
  // in turn: one rule a positional, however many there are.
  std::vector<const ToolArgument*> optional_before(tool.path.size(), nullptr);
  // The arguments stand nearest command first; within a level in declaration order.
  for (const ToolArgument& argument : arguments) {
    if (argument.arg->is_named()) continue;
    const ToolArgument*& before = optional_before[argument.level];
    if (before != nullptr) {
      std::string rule;
      {
        JsonObject when{rule};
        write_given(when.key("if"), {&argument});
        write_given(when.key("then"), {before});
      }
      rules.push_back(std::move(rule));
    }
    if (!argument.arg->must_be_given()) before = &argument;
  }
  // A command that answers an empty line with its help runs only when given something.
  if (tool.command().shows_help_when_empty) {
    std::string rule;
    {
      JsonObject some{rule};
      std::string& any = some.key("anyOf");
      any += '[';
      bool first = true;
      for (const ToolArgument& argument : arguments) {
        if (argument.level + 1 != tool.path.size()) continue;
        if (!first) any += ',';
        first = false;
        write_given(any, {&argument});
      }
      any += ']';
    }
    rules.push_back(std::move(rule));
  }
  return rules;
}

void write_schema(JsonObject& schema, const Tool& tool) {
  schema.text("$schema", "https://json-schema.org/draft/2020-12/schema");
  schema.text("type", "object");
  {
    JsonObject properties{schema.key("properties")};
    for (const ToolArgument& argument : tool.arguments) write_property(properties, argument, tool);
  }
  std::vector<std::string_view> required;
  for (const ToolArgument& argument : tool.arguments) {
    // A positional the tool cannot give is not asked for where its command does without it
    // once a subcommand is given; anywhere else the tool cannot be called, which the schema
    // says by asking for it.
    const bool waived = argument.placement == Placement::Never && !argument.arg->is_named() &&
                        tool.path[argument.level]->positionals_or_subcommand;
    if (argument.arg->must_be_given() && !waived) required.push_back(argument.property);
  }
  if (!required.empty()) schema.texts("required", required);
  schema.key("additionalProperties") += "false";
  if (const std::vector<std::string> rules = rules_between(tool); !rules.empty()) {
    std::string& all = schema.key("allOf");
    all += '[';
    for (std::size_t i = 0; i < rules.size(); ++i) all += (i > 0 ? "," : "") + rules[i];
    all += ']';
  }
}

// The parse document's schema as one line, without "$schema" (a client's validator may know
// only another dialect; the tools' result schemas share the input schemas' 2020-12, the
// protocol's default), "$id" (the same for every tool, which a validator keeping schemas by id
// would take for a clash) and "title".
std::string made_output_schema() {
  auto schema = read_json(kParseSchemaText);
  if (!schema) return "{}";
  std::erase_if(schema->members, [](const auto& member) {
    return member.first == "$schema" || member.first == "$id" || member.first == "title";
  });
  return json_text(*schema);
}

}  // namespace

std::vector<ToolArgument> arguments_along(std::span<const Command* const> path) {
  std::vector<ToolArgument> arguments;
  // From the tool's own command up, so the nearest declaration of an id keeps it plain.
  std::unordered_set<std::string_view> ids;
  UniqueNames taken;
  for (std::size_t level = path.size(); level-- > 0;) {
    for (const Arg& arg : path[level]->arg_list) {
      // A hidden option or flag is no property, as it is in no help, unless a line must give
      // it; a hidden positional keeps its place, since those after it are filled after it.
      if (arg.is_hidden && arg.is_named() && !arg.must_be_given()) continue;
      std::string property = name_part(arg.id, is_property_char);
      if (!ids.insert(arg.id).second) {
        property = name_part(concat(path[level]->word, ".", property), is_property_char);
      }
      ToolArgument& argument = arguments.emplace_back(
          ToolArgument{taken.take(std::move(property)), level, &arg, Placement::Named, {}});
      place(argument, *path[level], path.size());
    }
  }
  return arguments;
}

std::vector<Tool> tools_of(const Command& root) {
  std::vector<Tool> tools;
  std::vector<const Command*> path;
  UniqueNames taken;
  collect(root, path, tools, taken);
  return tools;
}

std::string input_schema(const Tool& tool) {
  std::string out;
  {
    JsonObject schema{out};
    write_schema(schema, tool);
  }
  return out;
}

std::string_view output_schema() {
  static const std::string schema = made_output_schema();
  return schema;
}

std::string tools_json(std::span<const Tool> tools) {
  std::string out;
  {
    JsonObject list{out};
    std::string& items = list.key("tools");
    items += '[';
    bool first = true;
    for (const Tool& tool : tools) {
      if (!first) items += ',';
      first = false;
      JsonObject entry{items};
      entry.text("name", tool.name);
      std::string words;
      for (std::size_t i = 0; i < tool.path.size(); ++i) {
        words += concat(i == 0 ? "" : " ", tool.path[i]->word);
      }
      entry.text("title", words);
      entry.text("description", tool.command().about_text.empty()
                                    ? concat("The command `", words, "`")
                                    : std::string{tool.command().about_text});
      entry.key("inputSchema") += input_schema(tool);
      entry.key("outputSchema") += output_schema();
      // A call only reads its arguments as a line: it changes nothing, gives the same answer
      // each time and reaches nothing outside the program.
      JsonObject hints{entry.key("annotations")};
      hints.text("title", words);
      hints.key("readOnlyHint") += "true";
      hints.key("destructiveHint") += "false";
      hints.key("idempotentHint") += "true";
      hints.key("openWorldHint") += "false";
    }
    items += ']';
  }
  return out;
}

std::string tools_json(const Command& root) {
  return tools_json(tools_of(root));
}

}  // namespace cmdline::generate
