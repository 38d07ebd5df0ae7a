/*
 * Points a camera straight down at a fixed square of ground, and turns patches of matching pixels
 * back into world positions. Both share the size and centre below, so `Patches` holds only for a
 * square picture drawn through the camera of `LookDown`.
 */
#include "AttackTest.h"

#include "host/object/Objects.h"
#include "host/render/Camera.h"
#include "support/RenderTest.h"

using namespace Host;

namespace Testing {
namespace {

constexpr float kMetresSeen = 8;
const Vector3 kLookedAt(1, 0, 3);

} // namespace

void AttackTest::LookDown() {
    // This runs before the new camera exists, or it would switch that off too.
    for (const Handle<Camera>& other : Objects::FindComponents<Camera>())
        other->Enabled(false);
    const Handle<Camera> camera =
        AddBlackOrthographicCamera("TopCamera", kLookedAt + Vector3(0, 20, 0), kMetresSeen / 2);
    camera->GetTransform()->Rotation(Quaternion::Euler(90, 0, 0));
}

List<Vector3> AttackTest::Patches(const Picture& picture, const testing::Matcher<Color32>& matcher) {
    std::vector<char> seen(static_cast<size_t>(picture.width * picture.height), 0);
    List<Vector3> centres;
    for (int start = 0; start < static_cast<int>(seen.size()); ++start) {
        if (seen[start] || !matcher.Matches(picture.pixels[start]))
            continue;
        // Flood fill, four ways.
        Vector3 sum;
        int count = 0;
        List<int> open = {start};
        // Marked when queued, not when taken, so that no pixel is counted twice.
        seen[start] = true;
        while (!open.empty()) {
            const int at = open.back();
            open.RemoveAt(open.Count() - 1);
            const int x = at % picture.width;
            const int y = at / picture.width;
            sum += Vector3(static_cast<float>(x), 0, static_cast<float>(y));
            ++count;
            for (const auto& [dx, dy] : {std::pair(1, 0), {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx;
                const int ny = y + dy;
                const int next = ny * picture.width + nx;
                // The bounds come before `seen[next]`: at x = -1 in row 2 of a picture 64 wide,
                // `next` would be 127, the last pixel of row 1.
                if (nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height || seen[next] ||
                    !matcher.Matches(picture.pixels[next]))
                    continue;
                seen[next] = true;
                open.Add(next);
            }
        }
        // Half a pixel leads from an index to the pixel's middle. With 64 pixels across 8 m,
        // columns 40 to 43 average 41.5, become 42, and lie at x = 1 + (42 - 32) * 0.125 = 2.25.
        const Vector3 pixel = sum / static_cast<float>(count) + Vector3(0.5f, 0, 0.5f);
        const float metresPerPixel = kMetresSeen / static_cast<float>(picture.width);
        centres.Add(kLookedAt +
                    Vector3(pixel.x - picture.width / 2.f, 0, pixel.z - picture.height / 2.f) * metresPerPixel);
    }
    return centres;
}

} // namespace Testing
