// The records' stored JSON: the exact compact texts, and texts that are not such records (a
// hand-edited file, an older build) reading as fresh records with one log line, never a throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/screens/ListDataStore.h"
#include "game/screens/NotificationData.h"
#include "game/screens/dataLevel.h"

namespace {

using game::dataLevel;
using game::ListDataStore;
using game::NotificationData;

// Pins the stored JSON of the level, outfit and notification records in both directions. toJson is
// held to exact text, parse is given valid text, and fromJson is given damaged text together with
// the key it came from. For damaged text fromJson must return the record's default, log one line
// and not throw, so that a bad save cannot stop the game.
TEST(RecordJson, WritesTheExactCompactForms) {
    EXPECT_EQ((dataLevel{1200, {true, false, true}}.toJson()), R"({"bestScore":1200,"star":[true,false,true]})");
    EXPECT_EQ(dataLevel{}.toJson(), R"({"bestScore":0,"star":[false,false,false]})");
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal
    // before the minus is applied. The empty star list fills up to three false values, as the
    // record has a fixed three.
    EXPECT_EQ((dataLevel{-2147483647 - 1, {}}.toJson()), R"({"bestScore":-2147483648,"star":[false,false,false]})");
    EXPECT_EQ(ListDataStore::builtInDefault().toJson(), R"({"player":[true,true,true,true]})");
    // The outfit list has no fixed length when written: a fifth entry is kept.
    EXPECT_EQ((ListDataStore{{true, false, true, true, false}}.toJson()), R"({"player":[true,false,true,true,false]})");
    EXPECT_EQ((NotificationData{{1, 2}}.toJson()), R"({"notificationID":[1,2]})");
    EXPECT_EQ(NotificationData{}.toJson(), R"({"notificationID":[]})");
}

TEST(RecordJson, ReadsTheSameForms) {
    EXPECT_EQ(dataLevel::parse(R"({"bestScore":1200,"star":[true,false,true]})"),
              (dataLevel{1200, {true, false, true}}));
    EXPECT_EQ(dataLevel::parse(R"({"bestScore":2147483647,"star":[false,false,true]})"),
              (dataLevel{2147483647, {false, false, true}}));
    // Member order and spacing are not what makes a record.
    EXPECT_EQ(dataLevel::parse(R"( { "star" : [true,true,true], "bestScore" : 5 } )"),
              (dataLevel{5, {true, true, true}}));
    EXPECT_EQ(ListDataStore::parse(R"({"player":[true,false,true,true]})"),
              (ListDataStore{{true, false, true, true}}));
    // Both ends of the int range must survive; one step further is malformed, as the cases below
    // show for scores.
    EXPECT_EQ(NotificationData::parse(R"({"notificationID":[-2147483648,0,2147483647]})"),
              (NotificationData{{-2147483647 - 1, 0, 2147483647}}));
}

// One bad text and its label. The label becomes part of the test's name, so it must be unique and
// hold just letters and digits. A null text asks the test to build the text itself.
struct Malformed {
    const char* name;
    const char* text;
};

// Most entries differ from a valid record in one respect, so each pins one check. 2147483648 and
// -2147483649 are one step outside int, and 1e400 is beyond even a double.
const std::vector<Malformed> kMalformedLevels = {
    {"Empty", ""},
    {"NotJson", "bestScore=1200"},
    {"Truncated", R"({"bestScore":1200,"star":[true,fa)"},
    {"NotAnObject", R"([1200,[true,false,true]])"},
    {"Null", "null"},
    {"MissingStar", R"({"bestScore":1200})"},
    {"MissingScore", R"({"star":[true,false,true]})"},
    {"ScoreAsText", R"({"bestScore":"1200","star":[true,false,true]})"},
    {"ScoreAsFloat", R"({"bestScore":12.5,"star":[true,false,true]})"},
    {"ScoreTooLarge", R"({"bestScore":2147483648,"star":[true,false,true]})"},
    {"ScoreTooSmall", R"({"bestScore":-2147483649,"star":[true,false,true]})"},
    {"ScoreHuge", R"({"bestScore":1e400,"star":[true,false,true]})"},
    {"TwoStars", R"({"bestScore":1,"star":[true,false]})"},
    {"FourStars", R"({"bestScore":1,"star":[true,false,true,true]})"},
    {"StarAsNumber", R"({"bestScore":1,"star":[1,0,1]})"},
    {"StarNotArray", R"({"bestScore":1,"star":true})"},
    {"TrailingGarbage", R"({"bestScore":1,"star":[true,false,true]}x)"},
    {"Oversized", nullptr},  // filled in by the test: a valid record padded past the size limit
};

class MalformedLevelRecord : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedLevelRecord, ReadsAsAFreshRecordWithOneLogLine) {
    // Trailing spaces are legal JSON, so the 70000 of them leave size as the one reason to refuse
    // this record.
    std::string text = GetParam().text ? GetParam().text
                                       : R"({"bestScore":1,"star":[true,false,true]})" + std::string(70000, ' ');
    eng::LogCapture log;
    dataLevel d;
    ASSERT_NO_THROW(d = dataLevel::fromJson(text, "datalevel3"));
    // Nothing half-read may leak out: "TwoStars" carries a good score of 1, yet the result must
    // have score 0.
    EXPECT_EQ(d, dataLevel{});
    // Each log line ends in a newline, so counting newlines counts lines.
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
    EXPECT_TRUE(log.contains("datalevel3")) << log.text();
}

INSTANTIATE_TEST_SUITE_P(Texts, MalformedLevelRecord, ::testing::ValuesIn(kMalformedLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// The fallback here is four true values, not an empty list. Three entries are too few, and one
// entry that is not a boolean spoils the whole record.
TEST(RecordJson, MalformedOutfitRecordsReadAsTheBuiltInRecord) {
    for (const char* text : {"", "{", R"({"player":[true,true,true]})", R"({"player":[true,true,1,true]})",
                             R"({"player":"all"})", R"({"players":[true,true,true,true]})"}) {
        eng::LogCapture log;
        EXPECT_EQ(ListDataStore::fromJson(text, "data_store"), ListDataStore::builtInDefault()) << text;
        EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << text;
    }
}

// 4294967296 is 2 to the 32nd, which would turn into 0 if cut to 32 bits; it has to be refused
// instead. One bad element discards the good ones beside it.
TEST(RecordJson, MalformedNotificationListsReadAsEmpty) {
    for (const char* text : {"[]", R"({"notificationID":[1,"2"]})", R"({"notificationID":[1.5]})",
                             R"({"notificationID":[4294967296]})", R"({"notificationID":{}})"}) {
        // A new capture for each text keeps the count at one line per read.
        eng::LogCapture log;
        EXPECT_EQ(NotificationData::fromJson(text, "notification_data"), NotificationData{}) << text;
        EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << text;
    }
}

}  // namespace
