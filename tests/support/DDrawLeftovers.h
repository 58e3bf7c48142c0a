#pragma once
// The check that ends every DirectDraw test: no object left alive or locked, and none released
// once more than it was obtained.
#include <gtest/gtest.h>

#include <string>

#include "DDrawTestHooks.h"

// `after` names what should have released everything ("after the form").
inline void ExpectNoDDrawObjectsLeft(const std::string& after) {
  EXPECT_EQ(DDrawReleaseErrors(), 0) << "releases of objects already gone " << after;
  const DDrawObjectCounts live = LiveDDrawObjects();
  EXPECT_EQ(live.DirectDraw, 0) << "DirectDraw objects alive " << after;
  EXPECT_EQ(live.Surfaces, 0) << "surfaces alive " << after;
  EXPECT_EQ(live.Clippers, 0) << "clippers alive " << after;
  EXPECT_EQ(live.Locked, 0) << "surfaces locked " << after;
}
