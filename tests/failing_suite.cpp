// A suite entry whose table holds a failing case, to show the exit status it gives.
#include <array>

#include "check.hpp"
#include "suite.hpp"

namespace {

void passes() {
  kite::check::assert_eq(std::string{"a"}, "a");
}
void fails() {
  kite::check::assert_eq(std::string{"a"}, "b");
}

constexpr std::array kCases{
    kite::suite::Case{"fails", &fails},
    kite::suite::Case{"passes", &passes},
};

}  // namespace

int main(int argc, char** argv) {
  return kite::suite::run_suite(kCases, argc, argv);
}
