// The scene tables against the render layer's own board geometry: the board
// shapes the scene hands to "diamond", "octagon" and the help page's two
// small shapes must be the render layer's diamond and octagon, or the tiles
// would no longer meet. Needs no display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/grid.h"
#include "scene/scene_data.h"

namespace {

// The array sizes N, F and B are deduced from the render layer's own arrays, so the counts are
// checked against its bounds. A failed ASSERT here returns from this helper only, and the calling
// loop goes on to the next case.
template <int N, int F, int B>
void expectSameShape(const ShapeSpec& scene, const shape_vertex (&vertices)[N],
                     const uint32_t (&fill)[F], const uint32_t (&border)[B], bool sameColours) {
    ASSERT_EQ(scene.pointCount, N);
    ASSERT_EQ(scene.fillCount, F);
    ASSERT_EQ(scene.borderCount, B);
    for (int i = 0; i < N; ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        const ShapePoint& p = scene.points[i];
        EXPECT_FLOAT_EQ(p.x, vertices[i].x);
        EXPECT_FLOAT_EQ(p.y, vertices[i].y);
        EXPECT_FLOAT_EQ(p.shade, vertices[i].shade);
        EXPECT_FLOAT_EQ(p.alpha, vertices[i].alpha);
        // Colours are compared only for the board shapes. The help page's small shapes carry their
        // own half-transparent black, which the next test checks corner by corner.
        if (sameColours) {
            EXPECT_FLOAT_EQ(p.r, vertices[i].r);
            EXPECT_FLOAT_EQ(p.g, vertices[i].g);
            EXPECT_FLOAT_EQ(p.b, vertices[i].b);
            EXPECT_FLOAT_EQ(p.a, vertices[i].a);
        }
    }
    for (int i = 0; i < F; ++i) EXPECT_EQ(scene.fillIndices[i], fill[i]) << "fill " << i;
    for (int i = 0; i < B; ++i) EXPECT_EQ(scene.borderIndices[i], border[i]) << "border " << i;
    // Every shape compared here fills as a fan and outlines as a closed loop, whatever its scale.
    EXPECT_EQ(scene.fillPrimitive, kPrimitiveTriangleFan);
    EXPECT_EQ(scene.borderPrimitive, kPrimitiveLineLoop);
}

TEST(SceneDataTest, BoardShapesAreTheRenderLayersDiamondAndOctagon) {
    struct Case {
        SceneObject object;
        bool isDiamond;
        float scale;
        bool boardColours;
    };
    // The help page's small shapes are the board shapes scaled down, the diamond by 1/3.5 and the
    // octagon by a quarter, drawn without the board colours.
    const Case cases[] = {
        {kObjectDiamond, true, 1.0f, true},
        {kObjectOctagon, false, 1.0f, true},
        {kObjectHelpDia, true, 1.0f / 3.5f, false},
        {kObjectHelpOct, false, 0.25f, false},
    };
    for (const Case& c : cases) {
        // The object's table name labels any failure inside the loop, so a report shows which
        // shape broke.
        SCOPED_TRACE(objectTable[c.object].name);
        const ShapeSpec& shape = *objectTable[c.object].shape;
        // The scratch arrays are sized by the render layer's constants, so the template deduces
        // exactly the counts the scene must hold.
        if (c.isDiamond) {
            shape_vertex v[kDiamondVertices];
            uint32_t fill[kDiamondFillCount], border[kDiamondBorderCount];
            make_diamond_shape(v, fill, border, c.scale);
            expectSameShape(shape, v, fill, border, c.boardColours);
        } else {
            shape_vertex v[kOctagonVertices];
            uint32_t fill[kOctagonFillCount], border[kOctagonBorderCount];
            make_octagon_shape(v, fill, border, c.scale);
            expectSameShape(shape, v, fill, border, c.boardColours);
        }
    }
}

// The small shapes of the help page and the hand-made shapes of the options
// column, corner by corner, exactly as drawn.
TEST(SceneDataTest, SpecialShapesHaveTheirExactCorners) {
    struct Corner {
        float x, y, r, g, b, a, shade;
    };
    struct Case {
        SceneObject object;
        std::vector<Corner> corners;
        std::vector<uint32_t> fill, border;
        unsigned borderPrimitive;
    };
    const float d = 0.85714287f;  // 3 / 3.5
    // Holds the help colour, black at alpha 0.5. help() gives each corner that colour, with shade
    // 1 at the centre and 0 on the rim.
    const Corner h = {0, 0, 0, 0, 0, 0.5f, 0};
    auto help = [&](float x, float y, float shade) { return Corner{x, y, h.r, h.g, h.b, h.a, shade}; };
    // Darker (alpha 0.7) at the middles of the left and right edges.
    auto switchBand = [](float w) {
        // Six corners: the left middle, bottom left, bottom right, right middle, top right and top
        // left. The band has a height of 1 and a width of w, 4 for the quick switch and 5 for the
        // campaign switch.
        return std::vector<Corner>{{0, 0.5f, 0, 0, 0, 0.7f, 1}, {0, 0, 0, 0, 0, 0.5f, 1},
                                   {w, 0, 0, 0, 0, 0.5f, 1},    {w, 0.5f, 0, 0, 0, 0.7f, 1},
                                   {w, 1, 0, 0, 0, 0.5f, 1},    {0, 1, 0, 0, 0, 0.5f, 1}};
    };
    // The help shapes list their centre first. The fan runs from the centre around the rim and
    // back to corner 1 to close, and the border skips the centre. The name plate's border uses a
    // lines primitive with indices 0 and 1, which is one segment along its bottom edge.
    const Case cases[] = {
        {kObjectHelpDia,
         {help(0, 0, 1), help(0, d, 0), help(-d, 0, 0), help(0, -d, 0), help(d, 0, 0)},
         {0, 1, 2, 3, 4, 1}, {1, 2, 3, 4}, kPrimitiveLineLoop},
        {kObjectHelpOct,
         {help(0, 0, 1), help(-0.25f, 1, 0), help(-1, 0.25f, 0), help(-1, -0.25f, 0),
          help(-0.25f, -1, 0), help(0.25f, -1, 0), help(1, -0.25f, 0), help(1, 0.25f, 0),
          help(0.25f, 1, 0)},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 1}, {1, 2, 3, 4, 5, 6, 7, 8}, kPrimitiveLineLoop},
        {kObjectVtName,
         {{-0.2f, 0, 0.27f, 0.27f, 0.27f, 0.95f, 1}, {6, 0, 0.27f, 0.27f, 0.27f, 0.95f, 1},
          {6, 2, 0.27f, 0.27f, 0.27f, 0.95f, 1}, {-0.2f, 2, 0.27f, 0.27f, 0.27f, 0.95f, 1}},
         {0, 1, 2, 3}, {0, 1}, kPrimitiveLines},
        {kObjectPillarWindow,
         {{0, 7, 0.2f, 0.2f, 0.2f, 0.4f, 1}, {0, 0, 0.2f, 0.2f, 0.2f, 0.4f, 1},
          {14, 0, 0.2f, 0.2f, 0.2f, 0.4f, 1}, {14, 7, 0.2f, 0.2f, 0.2f, 0.4f, 1}},
         {0, 1, 2, 3}, {0, 1, 2, 3}, kPrimitiveLineLoop},
        {kObjectPillarSlider,
         {{0, 1, 1, 0, 0, 0.4f, 1}, {0, 0, 1, 0, 0, 0.4f, 1}, {12, 0, 0, 1, 0, 0.4f, 1},
          {12, 1, 0, 1, 0, 0.4f, 1}},
         {0, 1, 2, 3}, {0, 1, 2, 3}, kPrimitiveLineLoop},
        {kObjectPillarQuickSwitch, switchBand(4), {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5},
         kPrimitiveLineLoop},
        {kObjectPillarCampaignSwitch, switchBand(5), {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5},
         kPrimitiveLineLoop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(objectTable[c.object].name);
        const ShapeSpec& shape = *objectTable[c.object].shape;
        // An ASSERT in the test body ends the whole test, so a wrong point count stops the later
        // cases too.
        ASSERT_EQ(shape.pointCount, static_cast<int>(c.corners.size()));
        for (size_t i = 0; i < c.corners.size(); ++i) {
            SCOPED_TRACE("vertex " + std::to_string(i));
            const ShapePoint& p = shape.points[i];
            const Corner& e = c.corners[i];
            // Exact equality is used rather than FLOAT_EQ, so each corner, including d, must match
            // the table's float bit for bit.
            EXPECT_EQ(p.x, e.x);
            EXPECT_EQ(p.y, e.y);
            EXPECT_EQ(p.r, e.r);
            EXPECT_EQ(p.g, e.g);
            EXPECT_EQ(p.b, e.b);
            EXPECT_EQ(p.a, e.a);
            EXPECT_EQ(p.shade, e.shade);
        }
        ASSERT_EQ(shape.fillCount, static_cast<int>(c.fill.size()));
        ASSERT_EQ(shape.borderCount, static_cast<int>(c.border.size()));
        for (size_t i = 0; i < c.fill.size(); ++i) EXPECT_EQ(shape.fillIndices[i], c.fill[i]);
        for (size_t i = 0; i < c.border.size(); ++i) EXPECT_EQ(shape.borderIndices[i], c.border[i]);
        EXPECT_EQ(shape.fillPrimitive, kPrimitiveTriangleFan);
        // Unlike the board shapes, the border primitive differs from case to case, so it is taken
        // from the case.
        EXPECT_EQ(shape.borderPrimitive, c.borderPrimitive);
    }
}

}  // namespace
