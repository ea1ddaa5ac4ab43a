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
#include "engine/core/Scene.h"

namespace Tenvar::PoolSystem {

/// Readable name of a type for the log.
[[nodiscard]] std::string TypeName(std::type_index type);

struct PoolTemplate {
    Rv::Prefab prefab;
    std::type_index type = typeid(void);
    std::string typeName;

    /// A template whose prefab root carries a `U`.
    template <class U>
    requires std::is_base_of_v<Rv::Component, U> && std::is_base_of_v<IRenewableObject, U>
    static std::shared_ptr<const PoolTemplate> Of(Rv::Prefab prefab) {
        return std::make_shared<const PoolTemplate>(
            PoolTemplate{std::move(prefab), typeid(U), TypeName(typeid(U))});
    }

    [[nodiscard]] const std::string& Name() const noexcept { return prefab.name; }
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
    [[nodiscard]] const PoolTemplate* FindTemplate(std::type_index type, const TemplateStatement& statement);

    /// Logs an error for every empty reference; the asset's name says which list is wrong.
    void Validate(std::string_view assetName) const;

private:
    std::unordered_map<std::type_index, TemplateConfig> cachedReferences;
};

}  // namespace Tenvar::PoolSystem
