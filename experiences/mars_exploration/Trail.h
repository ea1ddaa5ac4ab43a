#pragma once
// Ribbons left on the ground behind a moving object (the rover's wheel tracks): a fixed ring of
// points, newest first, whose edges snap to the ground; and a controller that feeds the engine's
// trail renderer by distance. Also the static number scale of an instrument display.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rv {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class RectTransform;
class Text;
class Transform;
class TrailRenderer;
}  // namespace Rv

namespace Tenvar {

class Trail final : public Rv::Component {
public:
    struct Point {
        bool isVisible = true;
        float uv = 0.0f;
        glm::vec3 position{0.0f};
        glm::vec3 pointLeftPos{0.0f};
        glm::vec3 pointRightPos{0.0f};

        Point() = default;
        explicit Point(const Rv::Transform& t);
        void Copy(const Point& p) { *this = p; }
    };

    // Scene data.
    std::shared_ptr<Rv::Material> material;
    std::shared_ptr<Rv::Material> instanceMaterial;  ///< not used
    bool emit = true;
    float minVertexDistance = 0.1f;
    float maxVertexDistance = 1.0f;
    float width = 0.5f;
    float uvScale = 1.0f;  ///< not used for drawing
    int snapLayerMask = 0;
    float raycastLength = 5.0f;
    float snapOffset = 0.01f;
    int maxPoints = 100;

    [[nodiscard]] int PointCount() const noexcept { return pointCnt; }
    [[nodiscard]] const std::vector<Point>& Points() const noexcept { return points; }
    [[nodiscard]] Rv::GameObject* TrailObject() const noexcept { return trailObj.Get(); }
    [[nodiscard]] const Rv::Mesh* TrailMesh() const noexcept { return mesh.get(); }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InsertPoint();
    void SnapEdge(glm::vec3& edge) const;
    void ResizeBuffers();

    bool _isInitialized = false;
    Rv::Ref<Rv::GameObject> trailObj;
    std::shared_ptr<Rv::Mesh> mesh;
    Rv::Ref<Rv::MeshRenderer> meshRenderer;
    int pointCnt = 0;
    std::vector<Point> points;
};

class TrailController final : public Rv::Component {
public:
    Rv::Ref<Rv::TrailRenderer> _trailRenderer;
    float _spawnDistance = 0.1f;

protected:
    void Update() override;

private:
    glm::vec3 _lastPostion{0.0f};
};

class ScrolledInstrument final : public Rv::Component {
public:
    struct ScrolledInstrumentContent {
        Rv::Ref<Rv::RectTransform> contentTransform;
        Rv::Ref<Rv::Text> contentText;
    };

    ScrolledInstrumentContent _content;
    /// The copy of the content below the same parent (the scene builds it beside the content).
    ScrolledInstrumentContent _contentCache;
    float _contentHeight = 1000.0f;
    float _instrumentHeight = 200.0f;
    float _margin = 10.0f;  ///< not used
    int _valuesInContent = 10;
    float _valueStep = 10.0f;

    /// Has no effect: the scale stays where it was placed.
    void SetValue(float) {}
    [[nodiscard]] float Step() const noexcept { return _step; }

protected:
    void Start() override;

private:
    Rv::Ref<Rv::RectTransform> _rectTransform;
    float _step = 0.0f;
};

}  // namespace Tenvar
