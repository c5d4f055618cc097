/*
 * Checks bone world transforms and the draw list of a skeleton against a second calculation made
 * without matrices. ReferenceWorld reads the same live bones as the code under test, so both sides
 * share the pose and differ only in the arithmetic. Each test poses bones by name, then calls
 * UpdateWorldTransform, and only then reads world matrices or collects draw items. The engine side
 * is given floats and the reference works in doubles, hence the 1e-4 tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RigFixture.h"

using namespace Engine;
using namespace SkeletonTest;

namespace {

struct Point {
    double x, y;
};

// Scale, rotate, translate by hand, bone by bone up to the root: no matrices.
Point LocalToParent(Point p, double x, double y, double rotationDegrees, double sx, double sy) {
    const double r = rotationDegrees * 3.14159265358979323846 / 180.0;
    // Scaling comes before the turn, so it acts along the bone's own axes: (1, 0) with sx 2 and 90
    // degrees lands at about (0, 2) plus the offset.
    const double qx = p.x * sx, qy = p.y * sy;
    return {qx * std::cos(r) - qy * std::sin(r) + x, qx * std::sin(r) + qy * std::cos(r) + y};
}

Point ReferenceWorld(const Skeleton& s, int bone, Point p) {
    // Climbs by parent index; a negative parent marks the root and ends the walk.
    for (; bone >= 0; bone = s.Bones()[size_t(bone)].parent) {
        const Bone& b = s.Bones()[size_t(bone)];
        p = LocalToParent(p, b.x, b.y, b.rotation, b.scaleX, b.scaleY);
    }
    // The skeleton's own scale and position apply last, outside the root bone: with scaleX -2 and
    // x 1, a point at 0.5 ends at 0.
    return {p.x * s.scaleX + s.x, p.y * s.scaleY + s.y};
}

struct PoseRow {
    const char* name;
    float rootX, rootY, rootScaleX, rootScaleY;
    float torsoRotation, headRotation, headScaleX, armX, armScaleY;
};

}  // namespace

TEST(Skeleton, WorldTransformsMatchAHandComputedChain) {
    const PoseRow rows[] = {
        {"setup", 0, 0, 1, 1, 10, -20, 1.5f, 0.4f, 1},
        {"moved root", 3, -2, 1, 1, 10, -20, 1.5f, 0.4f, 1},
        {"flipped, scaled root", 1, 1, -2, 0.5f, 10, -20, 1.5f, 0.4f, 1},
        {"turned chain", 0, 0, 1, 1, 135, 200, 0.5f, -1, 1},
        {"non-uniform scales", 0.5f, 0, 1.5f, 1, -45, 30, -1, 2, 3},
    };
    auto data = LoadRig();
    for (const PoseRow& r : rows) {
        // A new skeleton for each row, so no override carries over into the next pose.
        Skeleton s(data);
        s.x = r.rootX;
        s.y = r.rootY;
        s.scaleX = r.rootScaleX;
        s.scaleY = r.rootScaleY;
        s.FindBone("torso")->rotation = r.torsoRotation;
        s.FindBone("head")->rotation = r.headRotation;
        s.FindBone("head")->scaleX = r.headScaleX;
        s.FindBone("arm")->x = r.armX;
        s.FindBone("arm")->scaleY = r.armScaleY;
        s.UpdateWorldTransform();
        for (int bone = 0; bone < int(s.Bones().size()); ++bone) {
            // The origin and the two unit points fix an affine transform completely; the fourth
            // point, off both axes, confirms it.
            for (Point p : {Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{0.3, -0.7}}) {
                const Point want = ReferenceWorld(s, bone, p);
                const Vector2 got = s.Bones()[size_t(bone)].world.Apply({float(p.x), float(p.y)});
                EXPECT_NEAR(got.x, want.x, 1e-4) << r.name << " bone " << bone << " point " << p.x << "," << p.y;
                EXPECT_NEAR(got.y, want.y, 1e-4) << r.name << " bone " << bone << " point " << p.x << "," << p.y;
            }
        }
    }
}

TEST(Skeleton, DrawListPlacesAttachmentsInSlotOrder) {
    auto data = LoadRig();
    Skeleton s(data);
    s.x = 2.0f;
    s.scaleX = -1.0f;
    s.color = {0.5f, 1.0f, 1.0f, 0.5f};
    s.FindBone("head")->rotation = 15.0f;
    ASSERT_TRUE(s.SetSkin("Toc/TOC1"));
    s.UpdateWorldTransform();

    std::vector<RigDrawItem> items(7);  // stale contents are replaced
    s.CollectDrawList(items);
    ASSERT_EQ(items.size(), 5u);  // hand shows nothing
    const char* sprites[] = {"body_base", "toc1_back", "face", "eyes_base", "toc1_front"};
    const char* slots[] = {"body", "hair_back", "face", "eyes", "hair_front"};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].sprite, sprites[i]);
        EXPECT_EQ(data->Slots()[size_t(items[i].slot)].name, slots[i]);
    }

    // The face: offset, turned and scaled on the head, under the flipped root.
    const RigDrawItem& face = items[2];
    EXPECT_EQ(face.size, (Vector2{1.0f, 1.2f}));
    // The skeleton's tint is 0.5 in red and alpha but 1 in green, so the slot's red and alpha are
    // halved and its green passes unchanged.
    const Color slot = Color::Hex(0xff8040, 128 / 255.0f);
    EXPECT_FLOAT_EQ(face.color.r, slot.r * 0.5f);
    EXPECT_FLOAT_EQ(face.color.g, slot.g);
    EXPECT_FLOAT_EQ(face.color.a, slot.a * 0.5f);
    const int head = data->FindBoneIndex("head");
    for (Point corner : {Point{0.5, 0.6}, Point{-0.5, 0.6}, Point{-0.5, -0.6}, Point{0, 0}}) {
        // Corners are half the size around the centre, 0.5 by 0.6. The attachment's own offset,
        // turn and scale carry them into head space first, where (0.5, 0.6) scales to (1, 0.3)
        // before turning 30 degrees.
        const Point onBone = LocalToParent(corner, 0.1, 0.6, 30, 2, 0.5);
        const Point want = ReferenceWorld(s, head, onBone);
        const Vector2 got = face.transform.Apply({float(corner.x), float(corner.y)});
        EXPECT_NEAR(got.x, want.x, 1e-4);
        EXPECT_NEAR(got.y, want.y, 1e-4);
    }
}
