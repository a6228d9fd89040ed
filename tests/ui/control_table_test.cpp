// The control table against the scene: every element the player can press
// has its row, and the status block's frame, which the pick pass never
// draws, has none.
#include <gtest/gtest.h>

#include "scene/elements.h"
#include "scene/scene_data.h"
#include "ui/controls.h"

namespace {

int instancesOf(const ObjectSpec& spec) {
    return spec.cells ? spec.cellCount : spec.patternColumns * spec.patternRows;
}

TEST(ControlTable, EveryPressableElementOfTheSceneHasItsRow) {
    int controlObjects = 0;
    for (const ObjectSpec& spec : objectTable) {
        if (spec.objectId == kIdNone) continue;
        const int instances = instancesOf(spec);
        ASSERT_GT(instances, 0) << spec.name;
        if (spec.objectId == kIdPillarWindow) {
            for (int element = 0; element < instances; ++element)
                EXPECT_EQ(findControl(spec.objectId, element), nullptr) << spec.name;
            continue;
        }
        ++controlObjects;
        for (int element = 0; element < instances; ++element) {
            const ControlRow* row = findControl(spec.objectId, element);
            ASSERT_NE(row, nullptr) << spec.name << " element " << element;
            EXPECT_EQ(row->objectId, spec.objectId);
        }
        // Past its elements only a control that answers on all of its
        // object still answers.
        if (const ControlRow* past = findControl(spec.objectId, instances)) {
            EXPECT_EQ(past->lastElement, kAnyElement) << spec.name;
        }
        EXPECT_EQ(findControl(spec.objectId, -1), nullptr) << spec.name;
    }
    EXPECT_EQ(controlObjects, kControlObjectCount);
}

// Every row is reached: no row hides behind an earlier one of its object.
TEST(ControlTable, EachRowAnswersForItsOwnElements) {
    for (int i = 0; i < controlRowCount; ++i) {
        const ControlRow& row = controlRows[i];
        EXPECT_EQ(findControl(row.objectId, row.firstElement), &row) << i;
        EXPECT_EQ(findControl(row.objectId, row.lastElement), &row) << i;
    }
}

}  // namespace
