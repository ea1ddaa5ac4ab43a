#pragma once
// The headless stand-in for the device's AR framework: a synthetic room and a device pose that
// tests and scripts set. Everything is deterministic: planes are found after fixed amounts of
// tracked time and feature points come from a fixed seed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ar/ARTypes.h"

namespace Rv {

/// A horizontal rectangle of the room, in session space (metres, y up).
struct ARRoomSurface {
    std::string name;
    Vector3 center{0.0f};
    Vector2 size{1.0f, 1.0f};         ///< extent along x and z
    float detectAfterSeconds = 1.0f;  ///< tracked time before the plane is reported
    int featurePoints = 0;            ///< points scattered on it
};

struct ARRoom {
    /// Where the device starts: at hand height, looking down at the table.
    Vector3 startCameraPosition{0.0f, 1.4f, 0.0f};
    Vector3 startCameraEuler{35.0f, 0.0f, 0.0f};
    std::vector<ARRoomSurface> surfaces{
        {"Table", {0.0f, 0.75f, 1.0f}, {1.2f, 0.8f}, 1.0f, 40},
        {"Floor", {0.0f, 0.0f, 1.5f}, {4.0f, 4.0f}, 1.5f, 60},
    };
    float pointCloudAfterSeconds = 0.25f;  ///< tracked time before feature points show
    uint32_t seed = 7;
};

/// The simulated device, per running engine. Poses are in session space (the space of the AR
/// rig's camera offset).
class ARSimulation {
public:
    /// Sets the device pose; the tracked camera follows at once while the session tracks.
    static void SetCameraPose(const Vector3& position, const Quaternion& rotation);
    /// Moves the device by `delta` (session space), keeping its rotation.
    static void MoveCamera(const Vector3& delta);
    [[nodiscard]] static Vector3 CameraPosition();
    [[nodiscard]] static Quaternion CameraRotation();

    /// The user's face as the front camera sees it, in the tracked camera's space (metres, +z
    /// ahead of the camera); it starts about 60 cm ahead (an arm's length), facing the camera.
    static void SetFacePose(const Vector3& position, const Quaternion& rotation);
    [[nodiscard]] static Vector3 FacePosition();
    [[nodiscard]] static Quaternion FaceRotation();

    /// Lost tracking freezes the camera and the scan; planes already found stay.
    static void SetTrackingState(TrackingState state);
    [[nodiscard]] static TrackingState GetTrackingState();

    /// Replaces the room and restarts the scan; the device goes to the room's start pose.
    static void SetRoom(const ARRoom& room);
    [[nodiscard]] static const ARRoom& Room();
    /// Tracked seconds so far (time the device has been looking around).
    [[nodiscard]] static float ScanSeconds();
    /// Skips ahead so that everything of the room is found at the next frame.
    static void CompleteScan();

    /// Whether a running AR session is there to look through (it tracks or starts to); never
    /// creates the simulation, so a drawing backend may ask every frame.
    [[nodiscard]] static bool SessionRunning();
    /// The matrix from session space to world space through the first live rig (its camera
    /// offset); false when no session runs or no rig is there.
    [[nodiscard]] static bool SessionToWorld(glm::mat4& out);
};

}  // namespace Rv
