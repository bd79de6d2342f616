// The current-instance rules of ScopedCurrent: the stack (in and out of order), the one-only rule
// and the caller's choice.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scoped_current.h"

namespace lb {
namespace {

// Small classes derive from ScopedCurrent, one for each rule and one with another base in front,
// and the tests follow which instance is current as objects come and go. Under the default rule,
// making an object puts it in front, and destroying it falls back to the latest one still alive.
// The other two rules allow a single instance, or leave the choice to SetCurrent. The current
// instance is asked of the class, not of an object, so every test lets its own instances go before
// it ends.
struct Stacked : ScopedCurrent<Stacked> {
  explicit Stacked(std::string n) : name(std::move(n)) {}
  std::string name;
};

std::string CurrentName() {
  return Stacked::HasCurrent() ? Stacked::Current().name : "none";
}

TEST(ScopedCurrentTest, TheLatestLivingInstanceIsCurrentWhateverOrderTheyGoIn) {
  // "+x" makes x, "-x" destroys it; `current` is what Current() names after the step.
  struct Step {
    const char* op;
    const char* current;
  };
  // The last case mixes both orders: with a, b and c alive, a goes and c stays current; c goes and
  // b returns; d is made over b, so b going changes nothing.
  const std::vector<std::vector<Step>> cases = {
      {{"+a", "a"}, {"+b", "b"}, {"-b", "a"}, {"-a", "none"}},
      {{"+a", "a"}, {"+b", "b"}, {"-a", "b"}, {"-b", "none"}},
      {{"+a", "a"}, {"+b", "b"}, {"+c", "c"}, {"-b", "c"}, {"-c", "a"}, {"-a", "none"}},
      {{"+a", "a"},
       {"+b", "b"},
       {"+c", "c"},
       {"-a", "c"},
       {"-c", "b"},
       {"+d", "d"},
       {"-b", "d"},
       {"-d", "none"}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Map nodes do not move, so each instance keeps its address while others are added. The
    // optional lets a step destroy one at a chosen moment.
    std::map<std::string, std::optional<Stacked>> alive;
    for (const Step& step : cases[i]) {
      const std::string name = step.op + 1;
      if (step.op[0] == '+') {
        alive[name].emplace(name);
      } else {
        alive[name].reset();
      }
      EXPECT_EQ(CurrentName(), step.current) << "case " << i << " after " << step.op;
    }
  }
}

// The current instance is reached through the right base when the class has others before it.
struct Interface {
  virtual ~Interface() = default;
  virtual int Answer() const { return 0; }
};
// ScopedCurrent is the second base, so its part of the object need not start at the object's own
// address, and getting back to Service takes a proper cast.
struct Service : Interface, ScopedCurrent<Service> {
  int Answer() const override { return 42; }
  int extra = 7;
};

TEST(ScopedCurrentTest, CurrentIsTheWholeObjectBehindOtherBases) {
  EXPECT_EQ(Service::CurrentOrNull(), nullptr);
  Service service;
  EXPECT_EQ(&Service::Current(), &service);
  EXPECT_EQ(Service::Current().Answer(), 42);
  EXPECT_EQ(Service::Current().extra, 7);
}

struct OnlyOne : ScopedCurrent<OnlyOne, CurrentRule::kOnlyOne> {};

TEST(ScopedCurrentTest, OnlyOneIsCurrentForItsLifeAndASecondIsRefused) {
  {
    OnlyOne one;
    EXPECT_EQ(&OnlyOne::Current(), &one);
#ifndef NDEBUG
    // The death test runs the second construction in a child process, so the first instance lives
    // on here. It is limited to builds without NDEBUG, the ones in which assert is active.
    EXPECT_DEATH(OnlyOne second, "only one instance at a time");
#endif
  }
  EXPECT_FALSE(OnlyOne::HasCurrent());
  // The place is free again once the first instance has gone.
  OnlyOne next;
  EXPECT_EQ(&OnlyOne::Current(), &next);
}

struct Chosen : ScopedCurrent<Chosen, CurrentRule::kSetByCaller> {};

TEST(ScopedCurrentTest, TheCallerChoosesAndDestroyingTheChosenOneLeavesNone) {
  std::optional<Chosen> a;
  a.emplace();
  EXPECT_FALSE(Chosen::HasCurrent()) << "making one changes nothing";
  Chosen::SetCurrent(&*a);
  {
    Chosen other;
    EXPECT_EQ(Chosen::CurrentOrNull(), &*a);
    // The other one is chosen and then replaced, so it is destroyed as a former current instance
    // and must not clear the present one.
    Chosen::SetCurrent(&other);
    Chosen::SetCurrent(&*a);
  }
  EXPECT_EQ(Chosen::CurrentOrNull(), &*a) << "a destroyed one that is not current changes nothing";
  a.reset();
  EXPECT_FALSE(Chosen::HasCurrent());

  Chosen b;
  Chosen::SetCurrent(&b);
  Chosen::SetCurrent(nullptr);
  EXPECT_FALSE(Chosen::HasCurrent());
}

}  // namespace
}  // namespace lb
