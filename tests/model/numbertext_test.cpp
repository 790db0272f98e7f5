#include "numbertext.h"

#include <gtest/gtest.h>

using parabola::NumberText;

TEST(NumberTextSmoke, Examples)
{
    NumberText numbers(",");
    EXPECT_EQ(numbers.format(0.0001L), "0,0001");
    EXPECT_EQ(numbers.format(0.00001L), "1E-5");
    EXPECT_EQ(numbers.format(1e15L), "1E15");
    EXPECT_EQ(numbers.format(1.5e-7L), "1,5E-7");
}
