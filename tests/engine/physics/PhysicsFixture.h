#pragma once
// Shared set-up of the physics tests: a fresh engine, a few shape builders, exact single steps.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace Rv::Testing {

/// Writes every contact hook it receives as "<hook> <other object>".
class ContactRecorder : public Component {
public:
    std::vector<std::string>* out = nullptr;
    std::vector<Collision> collisions;
    bool destroyOtherOnEnter = false;

protected:
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        Note("collide", *c.collider);
    }

private:
    void Note(const char* what, Collider& other) {
        if (out) out->push_back(std::string(what) + " " + other.GetGameObject().Name());
        if (destroyOtherOnEnter) Destroy(other.GetGameObject());
    }
};

class PhysicsFixture : public EngineFixture {
protected:
    PhysicsWorld& World() { return PhysicsWorld::Get(); }
    /// One physics step of exactly the fixed length, without a frame around it.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) World().OnPhysicsStep(0.02f);
    }

    GameObject& Box(std::string name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        GameObject& go = Make(std::move(name));
        go.GetTransform().SetPosition(position);
        go.AddComponent<BoxCollider>([&](BoxCollider& b) {
            b.size = size;
            b.isTrigger = trigger;
        });
        return go;
    }
    Rigidbody& Ball(std::string name, glm::vec3 position, float radius = 0.5f, bool gravity = true) {
        GameObject& go = Make(std::move(name));
        go.GetTransform().SetPosition(position);
        go.AddComponent<SphereCollider>([&](SphereCollider& s) { s.radius = radius; });
        return *go.AddComponent<Rigidbody>([&](Rigidbody& r) { r.SetUseGravity(gravity); });
    }
};

}  // namespace Rv::Testing
