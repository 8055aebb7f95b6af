/*
 * Checks two vector helpers, one that adds a value unless it is present and one that erases by
 * value, through their bool result and the vector they leave.
 */
#include "util/Containers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Listener {};

TEST(Containers, stdPushOnceKeepsOneCopyOfAValue) {
    Listener a, b;
    std::vector<Listener*> listeners;
    EXPECT_TRUE(QV::stdPushOnce(listeners, &a));
    EXPECT_TRUE(QV::stdPushOnce(listeners, &b));
    EXPECT_FALSE(QV::stdPushOnce(listeners, &a)) << "a second push of the same value succeeded";
    EXPECT_EQ(listeners, (std::vector<Listener*>{&a, &b}));
}

TEST(Containers, stdEraseFromVectorRemovesOnlyTheFirstEqualElementInOrder) {
    // The duplicate 2 tells erasing one match from erasing all: index 1 goes first, the later 2 on
    // the second call, and the third call returns false.
    std::vector<int> values = {1, 2, 3, 2, 4};
    EXPECT_TRUE(QV::stdEraseFromVector(values, 2));
    EXPECT_EQ(values, (std::vector<int>{1, 3, 2, 4})) << "the first 2 goes, the order stays";
    EXPECT_TRUE(QV::stdEraseFromVector(values, 2));
    EXPECT_FALSE(QV::stdEraseFromVector(values, 2)) << "nothing left to erase";
    EXPECT_EQ(values, (std::vector<int>{1, 3, 4}));

    std::vector<int> empty;
    EXPECT_FALSE(QV::stdEraseFromVector(empty, 0));
}

}  // namespace
