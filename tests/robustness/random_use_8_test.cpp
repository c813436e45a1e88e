/*
 * Runs the random user over 8-bit images, with seeds from 1.
 */
#include "tests/robustness/random_use.h"

TEST_CASE("whatever the user does over an 8-bit image, OK applies and records the setting that shows")
{
    UseEveryDialogAtRandom(ModeRgb, 1);
}
