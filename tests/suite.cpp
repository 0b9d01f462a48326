#include "suite.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "check.hpp"

namespace kite::suite {
namespace {

class CaseTest : public testing::Test {
 public:
  explicit CaseTest(void (*body)()) : body_(body) {}

  void TestBody() override {
    try {
      body_();
    } catch (const check::Failure& failure) {
      ADD_FAILURE_AT(failure.file, failure.line) << failure.message;
    }
  }

 private:
  void (*body_)();
};

// Closes the report with the plain count line that tools reading test output look for.
class CountLine : public testing::EmptyTestEventListener {
  void OnTestProgramEnd(const testing::UnitTest& unit) override {
    std::cout << unit.successful_test_count() << " passed, " << unit.failed_test_count()
              << " failed\n";
  }
};

}  // namespace

int run_suite(std::span<const Case> cases, int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // GoogleTest leaves what it does not know in argv: an unknown --gtest_ option (which it also
  // answers with its help and then runs nothing) or a stray word. Both are wrong options.
  std::string wrong;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view{argv[i]} != "--help") wrong += std::string{" "} + argv[i];
  }
  if (!wrong.empty()) {
    std::cerr << "error: unrecognized option or argument:" << wrong << "\n";
    return kExitFailed;
  }
  for (const Case& c : cases) {
    const std::string name{c.name};
    testing::RegisterTest("cli_parse", name.c_str(), nullptr, nullptr, c.file, c.line,
                          [body = c.body]() -> testing::Test* { return new CaseTest(body); });
  }
  testing::UnitTest::GetInstance()->listeners().Append(new CountLine);
  return RUN_ALL_TESTS() == 0 ? kExitPassed : kExitFailed;
}

}  // namespace kite::suite
