/*
 * Pins the values a BaseDataSO holds when constructed and after reset(), and shows that its
 * version is the same value by name and as a member. The two states differ: a new record has level
 * 0 and sound off, a reset one level 1 and sound on.
 */
#include "framework/persistence/BaseDataSO.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace {

TEST(BaseDataSOTest, FreshRecordHoldsZerosAndFalse) {
  Orvel::BaseDataSO record;
  EXPECT_EQ(record.toJson(),
            R"({"level":0,"version":0,"firstLaunchTime":0,"initialPlayTime":0,"disableAds":false,"disableHaptic":false,"sound":false})");
}

TEST(BaseDataSOTest, ResetGivesAFreshGameAndLogsOnce) {
  Orvel::BaseDataSO record;
  record.level = 7;
  record.sound = false;
  record.version = 3;
  record.firstLaunchTime = 1700000000;
  record.initialPlayTime = 1700000100;
  record.disableAds = true;
  record.disableHaptic = true;
  // Opened after the members are set, so the single entry expected below can only come from
  // reset().
  platform::LogCapture log;
  record.reset();
  EXPECT_EQ(record.level, 1);
  EXPECT_TRUE(record.sound);
  EXPECT_EQ(record.version, 0);
  EXPECT_EQ(record.firstLaunchTime, 0);
  EXPECT_EQ(record.initialPlayTime, 0);
  EXPECT_FALSE(record.disableAds);
  EXPECT_FALSE(record.disableHaptic);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, platform::LogLevel::Info);
  EXPECT_EQ(log.entries()[0].text, "[BaseDataSO::reset]");
}

TEST(BaseDataSOTest, VersionByNameIsTheField) {
  Orvel::BaseDataSO record;
  record.version = 100005;
  // std::get throws unless the field is held as exactly an int.
  EXPECT_EQ(std::get<int>(record["version"]), 100005);
  record.setField("version", 101000);
  EXPECT_EQ(record.version, 101000);
  EXPECT_EQ(record.typeName(), "Orvel::BaseDataSO");
}

}  // namespace
