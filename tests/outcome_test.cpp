// A value or the reason there is none.
#include "base/outcome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace taxplan {
namespace {

// A reason with a single field, so a test can tell which refusal came back by its text.
struct Reason {
    std::string column;
};

// A figure that may be refused, as the batch reader's steps give them.
Outcome<int, Reason> Halved(int number) {
    // Failed wraps the reason. The plain int returned below converts to the value side.
    if (number % 2 != 0) return Failed(Reason{"odd"});
    return number / 2;
}

// Done stands in as the value when success carries nothing.
Outcome<Done, Reason> Positive(int number) {
    if (number <= 0) return Failed(Reason{"not positive"});
    return Done{};
}

TEST(Outcome, HoldsTheValueOrTheReason) {
    const Outcome<int, Reason> half = Halved(42);
    ASSERT_TRUE(half.has_value());
    EXPECT_EQ(half.value(), 21);

    const Outcome<int, Reason> refused = Halved(7);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().column, "odd");

    EXPECT_TRUE(Positive(1).has_value());
    ASSERT_FALSE(Positive(0).has_value());
    EXPECT_EQ(Positive(-3).error().column, "not positive");
}

TEST(Outcome, AValueAndAReasonOfTheSameTypeStayApart) {
    // Both sides are std::string here. A plain string becomes the value and only a Failed wrapper
    // makes it the reason, so the side is chosen by the wrapper, not by the type.
    const Outcome<std::string, std::string> value = std::string("kept");
    const Outcome<std::string, std::string> reason = Failed(std::string("refused"));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value.value(), "kept");
    ASSERT_FALSE(reason.has_value());
    EXPECT_EQ(reason.error(), "refused");
}

TEST(Outcome, ReadingWhatIsNotThereIsAFaultOfTheProgram) {
    const Outcome<int, Reason> half = Halved(4);
    const Outcome<int, Reason> refused = Halved(5);
    // Both wrong-side reads go through one std::function list so that each runs in its own try.
    // Each must throw a Failure numbered 51 rather than return.
    for (const auto& read : {std::function<void()>([&] { (void)half.error(); }),
                             std::function<void()>([&] { (void)refused.value(); })}) {
        try {
            read();
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), 51);
        }
    }
}

}  // namespace
}  // namespace taxplan
