#include "generate/tool_schema.hpp"

#include <limits>
#include <set>

#include "cmdline/matches.hpp"
#include "cmdline/value_kinds.hpp"
#include "generate/concat.hpp"
#include "generate/json.hpp"

namespace cmdline::generate {

ArgumentShape shape_of(const Arg& arg) noexcept {
  ArgumentShape shape;
  shape.array = arg.takes_rest || arg.takes_many;
  if (arg.is_counted) {
    shape.value = ArgumentShape::Json::WholeNumber;
    shape.least = Bound::of(std::uint64_t{0});
    shape.most = Bound::of(kMostCounted);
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

namespace {

// Whether a command can run: one that needs a subcommand never does, nor one that answers an
// empty line with its help and has no argument to make the line anything else.
bool runs_something(const Command& command) {
  return !command.requires_subcommand &&
         !(command.shows_help_when_empty && command.arg_list.empty());
}

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

std::string name_from(const std::vector<const Command*>& path) {
  std::string name;
  // The root's word names the program; a tool is named by the words below it.
  for (std::size_t i = path.size() > 1 ? 1 : 0; i < path.size(); ++i) {
    if (!name.empty()) name += '_';
    for (const char c : path[i]->word) name += is_name_char(c) ? c : '_';
  }
  if (name.empty()) name = "run";
  if (name.size() > kLongestToolName) name.resize(kLongestToolName);
  return name;
}

std::string unique_name(std::string name, std::set<std::string>& taken) {
  const std::string base = name;
  for (unsigned n = 2; taken.count(name) != 0; ++n) {
    const std::string suffix = concat("_", std::to_string(n));
    name = base.substr(0, kLongestToolName - suffix.size()) + suffix;
  }
  taken.insert(name);
  return name;
}

std::vector<ToolArgument> arguments_along(const std::vector<const Command*>& path) {
  std::vector<ToolArgument> arguments;
  // From the tool's own command up, so the nearest declaration of an id keeps it plain.
  std::set<std::string_view> ids;
  for (std::size_t level = path.size(); level-- > 0;) {
    for (const Arg& arg : path[level]->arg_list) {
      std::string property{arg.id};
      if (!ids.insert(arg.id).second) property = std::string{path[level]->word} + "." + property;
      arguments.push_back({std::move(property), level, &arg});
    }
  }
  return arguments;
}

void collect(const Command& command, std::vector<const Command*>& path, std::vector<Tool>& tools,
             std::set<std::string>& taken) {
  path.push_back(&command);
  if (runs_something(command)) {
    tools.push_back({unique_name(name_from(path), taken), path, arguments_along(path)});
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

// The members that say what one value looks like, written into the object `schema`.
void write_value_schema(JsonObject& schema, const ArgumentShape& shape) {
  switch (shape.value) {
    case ArgumentShape::Json::Boolean:
      schema.text("type", "boolean");
      break;
    case ArgumentShape::Json::String:
      schema.text("type", "string");
      if (shape.min_length > 0) schema.key("minLength") += std::to_string(shape.min_length);
      if (!shape.choices.empty()) schema.texts("enum", shape.choices);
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

void write_property(JsonObject& properties, const ToolArgument& argument) {
  const Arg& arg = *argument.arg;
  const ArgumentShape shape = shape_of(arg);
  JsonObject property{properties.key(argument.property)};
  if (!arg.help_text.empty()) property.text("description", arg.help_text);
  if (shape.array) {
    property.text("type", "array");
    {
      JsonObject items{property.key("items")};
      write_value_schema(items, shape);
    }
    if (arg.must_be_given()) property.key("minItems") += "1";
  } else {
    write_value_schema(property, shape);
  }
  write_default(property, arg, shape);
}

// A schema that holds when every argument of `given` is given: present, and for a flag true,
// for a list not empty (false and [] give no word, as leaving them out does).
void write_given(std::string& out, const std::vector<const ToolArgument*>& given) {
  JsonObject condition{out};
  std::vector<std::string_view> names;
  for (const ToolArgument* argument : given) names.push_back(argument->property);
  condition.texts("required", names);
  // What else "given" asks of a value: present is enough for any other.
  std::string constraints;
  {
    JsonObject properties{constraints};
    for (const ToolArgument* argument : given) {
      const ArgumentShape shape = shape_of(*argument->arg);
      if (shape.array) {
        JsonObject{properties.key(argument->property)}.key("minItems") += "1";
      } else if (shape.value == ArgumentShape::Json::Boolean) {
        JsonObject{properties.key(argument->property)}.key("const") += "true";
      }
    }
  }
  if (constraints != "{}") condition.key("properties") += constraints;
}

// The rules between arguments: those that exclude each other are not both given; a positional
// is given only with every optional one before it (positions are filled in order); and a
// command that shows its help when given nothing is given one of its own.
std::vector<std::string> rules_between(const Tool& tool) {
  std::vector<std::string> rules;
  const auto& arguments = tool.arguments;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    for (std::size_t j = i + 1; j < arguments.size(); ++j) {
      if (arguments[i].level != arguments[j].level ||
          !excludes_each_other(*arguments[i].arg, *arguments[j].arg)) {
        continue;
      }
      std::string rule;
      {
        JsonObject never{rule};
        write_given(never.key("not"), {&arguments[i], &arguments[j]});
      }
      rules.push_back(std::move(rule));
    }
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i].arg->is_named()) continue;
    std::vector<std::string_view> before;
    for (const ToolArgument& earlier : arguments) {
      if (&earlier == &arguments[i]) break;
      if (earlier.level == arguments[i].level && !earlier.arg->is_named() &&
          !earlier.arg->must_be_given()) {
        before.push_back(earlier.property);
      }
    }
    if (before.empty()) continue;
    std::string rule;
    {
      JsonObject when{rule};
      write_given(when.key("if"), {&arguments[i]});
      JsonObject{when.key("then")}.texts("required", before);
    }
    rules.push_back(std::move(rule));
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
    for (const ToolArgument& argument : tool.arguments) write_property(properties, argument);
  }
  std::vector<std::string_view> required;
  for (const ToolArgument& argument : tool.arguments) {
    if (argument.arg->must_be_given()) required.push_back(argument.property);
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

}  // namespace

std::vector<Tool> tools_of(const Command& root) {
  std::vector<Tool> tools;
  std::vector<const Command*> path;
  std::set<std::string> taken;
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

std::string tools_json(const Command& root) {
  std::string out;
  {
    JsonObject list{out};
    std::string& items = list.key("tools");
    items += '[';
    bool first = true;
    for (const Tool& tool : tools_of(root)) {
      if (!first) items += ',';
      first = false;
      JsonObject entry{items};
      entry.text("name", tool.name);
      if (!tool.command().about_text.empty()) entry.text("description", tool.command().about_text);
      entry.key("inputSchema") += input_schema(tool);
    }
    items += ']';
  }
  return out;
}

}  // namespace cmdline::generate
