/*
 * Checks the text form of a level: parsing it into settings and an ordered list of segments,
 * writing it back, placing the segments along the course, and refusing bad text. One sample with
 * every kind of line goes through parser, writer and parser again and must come out equal. A
 * smaller one goes on from the parser to PlanCourse, which gives each segment its start. The fault
 * cases call the parser alone, so the checks on lanes, holes and splits also have to happen there,
 * not only those on spelling and ranges.
 */
#include "game/levels/level_description.h"

#include <gtest/gtest.h>

#include <string>

#include "game/levels/course_lanes.h"

namespace game {
namespace {

const char* const kEveryLine = R"(# a level that uses every line
name Test Yard
theme forest
time 20 30
rivals 3 speed 7 7.5 steer 8 skill 0.2 0.9
names Ada Bo Cy
palette deck 0.1 0.2 0.3
palette gate 0.9 0.8 0.7
sky 0.5 0.6 0.7 horizon 0.8 0.85 0.9 ambient 0.4 0.4 0.4
light 1.3 angle 40 -20 color 1 0.9 0.8
fog 30 150
surface 0.2 0.3 0.4 scroll 0.001 -0.003
catcher 15
rails off
start 12
rails on
edges off
prompt 2
run 4   # room to read it
hurdle
bar
vault
strip
booster
gap 6 shift -2 drop 1
edges on
step 0.3 4
climb 3
wallrun left 8 drop 1
wallrun right 9
wallrun both 10 drop 2
checkpoint
checkpoint lanes -2 2
hurdle left strip centre-right
booster right
hole left 10
run 12
bridge centre 8
run 10
split right drop 2.5
run 4
vault left-centre
join
finish 20
)";

TEST(LevelDescription, ReadsEveryLineAndWritesItBackTheSame) {
    LevelDescription level = ParseLevelDescription(kEveryLine, "test.level");
    EXPECT_EQ(level.name, "Test Yard");
    EXPECT_EQ(level.theme, "forest");
    EXPECT_EQ(level.timeMin, 20);
    EXPECT_EQ(level.timeMax, 30);
    EXPECT_EQ(level.rivals, 3);
    EXPECT_EQ(level.rivalSpeedMax, 7.5);
    EXPECT_EQ(level.rivalSteer, 8);
    EXPECT_EQ(level.names, (std::vector<std::string>{"Ada", "Bo", "Cy"}));
    // The comparison is exact: 0.1 in the text and 0.1 in the code give the same double, which
    // would fail if the colour were kept at a lower precision.
    EXPECT_EQ(level.look.deck, (Rgb{0.1, 0.2, 0.3}));
    EXPECT_EQ(level.look.gate, (Rgb{0.9, 0.8, 0.7}));
    EXPECT_EQ(level.look.horizon, (Rgb{0.8, 0.85, 0.9}));
    EXPECT_EQ(level.look.lightPitch, 40);
    EXPECT_EQ(level.look.fogEnd, 150);
    EXPECT_EQ(level.look.scrollV, -0.003);
    EXPECT_EQ(level.catcherDepth, 15);
    EXPECT_EQ(level.rivalSkillMin, 0.2);
    EXPECT_EQ(level.rivalSkillMax, 0.9);
    // The settings down to "catcher" make no segments. Each later line makes one, switches such as
    // "rails off" and "edges on" included, except that "hurdle left strip centre-right" makes two.
    ASSERT_EQ(level.segments.size(), 32u);
    EXPECT_EQ(level.segments[0].kind, SegmentKind::Rails);
    EXPECT_FALSE(level.segments[0].on);
    const Segment& gap = level.segments[11];
    EXPECT_EQ(gap.kind, SegmentKind::Gap);
    EXPECT_EQ(gap.length, 6);
    EXPECT_EQ(gap.shift, -2);
    // The drop is kept in the segment's height as a positive number, for a gap as for the split
    // further down.
    EXPECT_EQ(gap.height, 1);
    EXPECT_EQ(gap.line, 25);
    EXPECT_EQ(level.segments[16].side, WallSide::Right);
    EXPECT_EQ(level.segments[19].lanes, (std::vector<double>{-2, 2}));
    const Segment& strip = level.segments[21];  // beside the hurdle, on its line
    EXPECT_EQ(strip.kind, SegmentKind::Strip);
    EXPECT_TRUE(strip.beside);
    // Lanes are numbered from the left, 0 to 2, and a span includes both ends: centre-right is 1
    // to 2, and the hole on the left alone ends at 0.
    EXPECT_EQ(strip.laneLo, 1);
    EXPECT_EQ(strip.laneHi, 2);
    EXPECT_EQ(strip.line, level.segments[20].line);
    EXPECT_EQ(level.segments[23].kind, SegmentKind::Hole);
    EXPECT_EQ(level.segments[23].laneHi, 0);
    EXPECT_EQ(level.segments[27].kind, SegmentKind::Split);
    EXPECT_EQ(level.segments[27].side, WallSide::Right);
    EXPECT_EQ(level.segments[27].height, 2.5);
    EXPECT_EQ(level.segments.back().kind, SegmentKind::Finish);

    // What the writer makes reads back as the same level (but for the line numbers).
    LevelDescription again = ParseLevelDescription(WriteLevelDescription(level), "again.level");
    for (Segment& s : level.segments) s.line = 0;
    for (Segment& s : again.segments) s.line = 0;
    // Equality covers every number in the sample, so the writer has to print enough digits for
    // values such as -0.003 to read back unchanged.
    EXPECT_EQ(again, level);
}

// Obstacles side by side take the course of one: what follows starts after them.
TEST(LevelDescription, WhatFollowsARowStartsAfterIt) {
    // The start takes 10, so both obstacles of the row stand at 10, and the row takes 4, which
    // puts the hole at 14. A hole takes no length of its own: the run after it also starts at 14
    // and is the platform the hole is cut into.
    const LevelDescription level = ParseLevelDescription(
        "time 20 30\nrivals 0\nstart 10\nstrip left vault right\nhole left 10\nrun 12\nfinish 10\n",
        "row.level");
    const CoursePlan plan = PlanCourse(level, "row.level");
    EXPECT_EQ(plan.segmentZ[1], 10);
    EXPECT_EQ(plan.segmentZ[2], 10) << "beside the strip";
    EXPECT_EQ(plan.segmentZ[3], 14);
    EXPECT_EQ(plan.segmentZ[4], 14);
}

struct Fault {
    const char* name;
    std::string text;
    // Looked for anywhere in the error's text, so a case may leave out the file and line or the
    // end of a long message.
    std::string message;
};

class LevelDescriptionFault : public ::testing::TestWithParam<Fault> {};

TEST_P(LevelDescriptionFault, NamesTheFileLineAndWhatIsWrong) {
    try {
        // Text that is accepted returns normally and reaches the failure below; an exception of
        // another type is not caught here and fails the test as well.
        ParseLevelDescription(GetParam().text, "bad.level");
        ADD_FAILURE() << "accepted";
    } catch (const LevelError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

const std::string kHead = "time 20 30\nrivals 2\n";

// The lane cases depend on distances. In HolePastItsPlatform the hole runs from 10 to 40 but the
// platform ends at 20, hence "20 past the end". In FeatureInAHole the hole covers 10 to 30 and the
// strip stands at 12. In HolesOverlap the second hole starts at 15, inside the first. In
// NoLaneOpenBetweenGates each hole leaves a lane free, but together they shut all three before the
// finish, which ends the stretch as a checkpoint would. A fault in a split is reported at the
// split's own line, even when a later line causes it.
INSTANTIATE_TEST_SUITE_P(
    Lines, LevelDescriptionFault,
    ::testing::Values(
        Fault{"UnknownLine", kHead + "start 10\njump 3\nfinish 10\n",
              "bad.level:4: unknown line \"jump\""},
        Fault{"NotANumber", kHead + "start ten\nfinish 10\n",
              "bad.level:3: length \"ten\" is not a number"},
        Fault{"OutOfRange", kHead + "start 10\ngap 30\nfinish 10\n",
              "bad.level:4: length 30 is outside 1 to 14"},
        Fault{"MissingValue", kHead + "start 10\nclimb\nfinish 10\n",
              "bad.level:4: height is missing"},
        Fault{"ExtraWord", kHead + "start 10 wide\nfinish 10\n",
              "bad.level:3: unexpected \"wide\""},
        Fault{"BadWallSide", kHead + "start 10\nwallrun up 8\nfinish 10\n", "wall side \"up\""},
        Fault{"BadColour", kHead + "sky 1 2 0\nstart 10\nfinish 10\n",
              "bad.level:3: sky colour 2 is outside 0 to 1"},
        Fault{"UnknownPaletteEntry", kHead + "palette floor 1 1 1\nstart 10\nfinish 10\n",
              "unknown palette entry"},
        Fault{"BandBackwards", "time 30 20\nrivals 2\nstart 10\nfinish 10\n",
              "longest time 20 is outside"},
        Fault{"RivalsNotWhole", "time 20 30\nrivals 2.5\nstart 10\nfinish 10\n",
              "rival count 2.5 is not a whole number"},
        Fault{"TooManyRivals", "time 20 30\nrivals 9\nstart 10\nfinish 10\n",
              "rival count 9 is outside 0 to 7"},
        Fault{"NoStart", kHead + "run 10\nfinish 10\n",
              "bad.level:3: the course begins with a start line"},
        Fault{"TwoStarts", kHead + "start 10\nstart 10\nfinish 10\n",
              "bad.level:4: a course has one start line"},
        Fault{"NoFinish", kHead + "start 10\nrun 10\n",
              "bad.level: the course ends with a finish line"},
        Fault{"AfterTheFinish", kHead + "start 10\nfinish 10\nrun 5\n",
              "bad.level:5: nothing comes after the finish"},
        Fault{"NoTimeBand", "rivals 2\nstart 10\nfinish 10\n", "the time band is missing"},
        Fault{"NoRivalsLine", "time 20 30\nstart 10\nfinish 10\n", "the rivals line is missing"},
        Fault{"UnknownTheme", kHead + "theme moon\nstart 10\nfinish 10\n",
              "bad.level:3: unknown theme \"moon\" (the themes: harbour, rooftops"},
        Fault{"TooFewNames", kHead + "names Ada\nstart 10\nfinish 10\n", "1 names for 2 rivals"},
        // Lanes.
        Fault{"UnknownLane", kHead + "start 10\nhurdle middle\nfinish 10\n",
              "bad.level:4: \"middle\" is not a lane"},
        Fault{"BesideWithoutLanes", kHead + "start 10\nhurdle left strip\nfinish 10\n",
              "bad.level:4: lanes (left, centre, right, a span such as left-centre, or all) is "
              "missing"},
        Fault{"BesideAGap", kHead + "start 10\nhurdle left gap right\nfinish 10\n",
              "\"gap\" cannot stand beside an obstacle"},
        Fault{"TwoFeaturesInOneLane",
              kHead + "start 10\nhurdle left-centre strip centre\nfinish 10\n",
              "bad.level:4: two features in the centre lane"},
        Fault{
            "FeatureInAHole", kHead + "start 10\nhole right 20\nrun 2\nstrip right\nfinish 30\n",
            "bad.level:6: the right lane of the strip is off the course here (the hole of line 4)"},
        Fault{
            "FeatureOffABridge", kHead + "start 10\nbridge centre 12\nbar left-centre\nfinish 30\n",
            "bad.level:5: the left lane of the bar is off the course here (the bridge of line 4)"},
        Fault{"HolesOverlap",
              kHead + "start 10\nhole right 20\nrun 5\nhole centre-right 5\nfinish 30\n",
              "bad.level:6: the right lane already has the hole of line 4 here"},
        Fault{"HolePastItsPlatform", kHead + "start 10\nhole left 30\nrun 10\ngap 4\nfinish 30\n",
              "bad.level:4: the hole runs 20 past the end of its platform"},
        Fault{"HoleAcrossEveryLane", kHead + "start 10\nhole all 10\nfinish 30\n",
              "bad.level:4: a hole across every lane is a gap"},
        Fault{"SplitMeetsAGap", kHead + "start 10\nsplit left\nrun 8\ngap 4\nfinish 10\n",
              "bad.level:4: the split's sides do not meet again: line 6 comes before its join"},
        Fault{"SplitNeverJoins", kHead + "start 10\nsplit left\nrun 8\nfinish 10\n",
              "bad.level:4: the split's sides do not meet again"},
        Fault{"JoinWithoutSplit", kHead + "start 10\njoin\nfinish 10\n",
              "bad.level:4: a join without a split before it"},
        Fault{"SplitTooLong", kHead + "start 10\nsplit right\nrun 30\njoin\nfinish 10\n",
              "bad.level:4: the split is 30 long; its sides meet after 6 to 16"},
        Fault{
            "FeatureOnTheShortWay",
            kHead + "start 10\nsplit left\nstrip left\nrun 4\njoin\nfinish 10\n",
            "bad.level:5: the left lane of the strip is off the course here (the split of line 4)"},
        Fault{"CheckpointInASplit",
              kHead + "start 10\nsplit left\nrun 4\ncheckpoint\nrun 4\njoin\nfinish 10\n",
              "bad.level:6: a checkpoint inside the split of line 4"},
        Fault{"NoLaneOpenBetweenGates",
              kHead + "start 10\ncheckpoint\nhole left 10\nrun 12\nhole centre-right 10\nrun "
                      "12\nfinish 10\n",
              "bad.level:4: no lane runs open from this checkpoint to the next"}),
    [](const ::testing::TestParamInfo<Fault>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game
