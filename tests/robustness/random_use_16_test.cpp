/*
 * Runs the random user over 16-bit images, with seeds from 101.
 */
#include "tests/robustness/random_use.h"

TEST_CASE("whatever the user does over a 16-bit image, the dialog at rest shows what OK applies and records")
{
    UseEveryDialogAtRandom(ModeRgb48, 101);
}
