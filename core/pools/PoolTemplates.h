#pragma once
// The templates a pool builds its instances from. A template is a prefab whose root carries a
// component of exactly the type the template is registered for.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/pools/IRenewableObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Tenvar::PoolSystem {

/// Readable name of a type for the log.
[[nodiscard]] std::string TypeName(std::type_index type);

/// Which instance, or which template, a spawn of type U may take.
template <class U>
using Statement = std::function<bool(const U&)>;

template <class U>
concept Poolable = std::is_base_of_v<Rv::Component, U> && std::is_base_of_v<IRenewableObject, U>;

struct PoolTemplate {
    Rv::Prefab prefab;
    std::type_index type = typeid(void);
    std::string typeName;
    /// Runs a `Statement<U>` (passed type-erased) on a detached component holding the root's scene
    /// data. Empty for a template given as a bare prefab: its root cannot be read without building it.
    std::function<bool(const void* statement)> testSceneData;

    /// A template whose prefab root carries a `U`. A spawn statement never picks it: see the other form.
    template <Poolable U>
    static std::shared_ptr<const PoolTemplate> Of(Rv::Prefab prefab) {
        return std::make_shared<const PoolTemplate>(
            PoolTemplate{std::move(prefab), typeid(U), TypeName(typeid(U)), {}});
    }

    /// A template whose root carries a `U` set up by `sceneData`; `build` adds the rest of the tree
    /// and wires it to that component. Spawn statements are tested on `sceneData`'s values.
    template <Poolable U>
    static std::shared_ptr<const PoolTemplate> Of(std::string name, std::function<void(U&)> sceneData,
                                                  std::function<void(Rv::GameObject&, U&)> build = {}) {
        Rv::Prefab prefab{std::move(name), [sceneData, build](Rv::GameObject& root) {
                              U& component = *root.AddComponent<U>([&sceneData](U& u) {
                                  if (sceneData) sceneData(u);
                              });
                              if (build) build(root, component);
                          }};
        auto test = [sceneData](const void* statement) {
            U probe;  // never attached to an object, so none of its hooks runs
            if (sceneData) sceneData(probe);
            return (*static_cast<const Statement<U>*>(statement))(probe);
        };
        return std::make_shared<const PoolTemplate>(
            PoolTemplate{std::move(prefab), typeid(U), TypeName(typeid(U)), std::move(test)});
    }

    [[nodiscard]] const std::string& Name() const noexcept { return prefab.name; }

    /// Whether `statement` holds for this template's root component as the template sets it up.
    template <class U>
    [[nodiscard]] bool Satisfies(const Statement<U>& statement) const {
        if (!statement) return true;
        return type == typeid(U) && testSceneData && testSceneData(&statement);
    }
};

using TemplateStatement = std::function<bool(const PoolTemplate&)>;

struct TemplateConfig {
    std::shared_ptr<const PoolTemplate> reference;
    int count = 0;  ///< instances created when the pool starts
};

class PoolTemplates {
public:
    std::vector<TemplateConfig> references;  ///< scene data

    /// The first template of exactly type U (for which `statement` holds, when given), or nullptr
    /// with an information line. Lookups without a statement are remembered per type.
    template <class U>
    [[nodiscard]] const PoolTemplate* GetTemplate(const TemplateStatement& statement = {}) {
        return FindTemplate(typeid(U), statement);
    }
    /// The same with a statement over the template's root component (see `PoolTemplate::Satisfies`).
    template <class U>
    [[nodiscard]] const PoolTemplate* GetTemplate(const Statement<U>& statement) {
        if (!statement) return FindTemplate(typeid(U), {});
        return FindTemplate(typeid(U), [&statement](const PoolTemplate& t) { return t.Satisfies(statement); });
    }
    [[nodiscard]] const PoolTemplate* FindTemplate(std::type_index type, const TemplateStatement& statement);

    /// Logs an error for every empty reference; the asset's name says which list is wrong.
    void Validate(std::string_view assetName) const;

private:
    std::unordered_map<std::type_index, TemplateConfig> cachedReferences;
};

}  // namespace Tenvar::PoolSystem
