#pragma once
// A save manager for one context type: the registered manager of its kind, its live context,
// and the context's JSON form (one compact object, members in declaration order).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save/SaveContext.h"
#include "core/save/SaveManagerBase.h"
#include "core/save/SaveResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Tenvar::SaveSystem {

/// TManager is the deriving class; TContext a context with a default constructor and
/// `WriteJson(Json&) const` / `ReadJson(const Json&, std::vector<std::string>& problems)`.
template <class TManager, class TContext>
class SaveManager : public SaveManagerBase {
public:
    /// The live state. Changes go through the manager's operations, which schedule a write.
    [[nodiscard]] const TContext& Context() const noexcept { return _context; }
    /// The registered manager of this kind, or nullptr.
    [[nodiscard]] static TManager* Instance() noexcept { return _instance.Get(); }

    [[nodiscard]] static std::string ToJSON(const TContext& context) {
        Json json = Json::object();
        context.WriteJson(json);
        // Invalid UTF-8 in a stored value must not make the write fail.
        return json.dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    /// The context in `text`; fails only when the text is not a JSON object. Members that cannot
    /// be used keep their defaults; `problems` (when given) gets one line for each.
    [[nodiscard]] static SaveResult<TContext> FromJSON(std::string_view text,
                                                       std::vector<std::string>* problems = nullptr) {
        Json json;
        try {
            json = Json::parse(text);
        } catch (const Json::exception& e) {
            return SaveResult<TContext>::Fail(e.what());
        }
        if (!json.is_object()) return SaveResult<TContext>::Fail("the save data is not a JSON object");
        TContext context;
        std::vector<std::string> found;
        try {
            context.ReadJson(json, found);
        } catch (const Json::exception& e) {
            return SaveResult<TContext>::Fail(e.what());
        }
        if (problems) *problems = std::move(found);
        return SaveResult<TContext>::Ok(std::move(context));
    }

protected:
    [[nodiscard]] TContext& MutableContext() noexcept { return _context; }

    void Awake() override {
        if (!_instance) {
            _instance = Rv::Ref<TManager>(static_cast<TManager*>(this));
            Rv::DontDestroyOnLoad(GetTransform().Root().GetGameObject());
            if (!IsInitialized()) Initialize();
        } else if (_instance.Get() != static_cast<TManager*>(this)) {
            Rv::Destroy(GetGameObject());
        }
    }

    void OnDestroy() override {
        SaveManagerBase::OnDestroy();
        if (_instance.Get() == static_cast<TManager*>(this)) _instance.Reset();
    }

    [[nodiscard]] std::string SerializeContext() const override { return ToJSON(_context); }

    [[nodiscard]] std::string ParseContext(std::string_view json, std::vector<std::string>& problems) override {
        SaveResult<TContext> parsed = FromJSON(json, &problems);
        if (!parsed) return parsed.error;
        _context = std::move(*parsed.value);
        return {};
    }

    void ResetContext() override { _context = TContext{}; }

private:
    inline static Rv::Ref<TManager> _instance;
    TContext _context;
};

}  // namespace Tenvar::SaveSystem
