// The scene tables against the render layer's own board geometry: the board
// shapes the scene hands to "diamond", "octagon" and the help page's two
// small shapes must be the render layer's diamond and octagon, or the tiles
// would no longer meet. Needs no display.
#include <gtest/gtest.h>

#include "render/grid.h"
#include "scene/scene_data.h"

namespace {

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
        if (sameColours) {
            EXPECT_FLOAT_EQ(p.r, vertices[i].r);
            EXPECT_FLOAT_EQ(p.g, vertices[i].g);
            EXPECT_FLOAT_EQ(p.b, vertices[i].b);
            EXPECT_FLOAT_EQ(p.a, vertices[i].a);
        }
    }
    for (int i = 0; i < F; ++i) EXPECT_EQ(scene.fillIndices[i], fill[i]) << "fill " << i;
    for (int i = 0; i < B; ++i) EXPECT_EQ(scene.borderIndices[i], border[i]) << "border " << i;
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
    const Case cases[] = {
        {kObjectDiamond, true, 1.0f, true},
        {kObjectOctagon, false, 1.0f, true},
        {kObjectHelpDia, true, 1.0f / 3.5f, false},
        {kObjectHelpOct, false, 0.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(objectTable[c.object].name);
        const ShapeSpec& shape = *objectTable[c.object].shape;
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

}  // namespace
