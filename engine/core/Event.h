#pragma once
// Multicast events. Raising walks the subscribers present when the raise began; entries removed
// during a raise are skipped; subscribers bound to a destroyed object drop out.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Rv {

namespace detail {
struct EventCoreBase {
    virtual ~EventCoreBase() = default;
    virtual void Disconnect(uint64_t id) noexcept = 0;
};
}  // namespace detail

/// Identifies one subscription; disconnecting twice, or after the event is gone, does nothing.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCoreBase> core, uint64_t id) : _core(std::move(core)), _id(id) {}
    void Disconnect() noexcept {
        if (auto core = _core.lock()) core->Disconnect(_id);
        _core.reset();
        _id = 0;
    }
    [[nodiscard]] bool Connected() const noexcept { return _id != 0 && !_core.expired(); }

private:
    std::weak_ptr<detail::EventCoreBase> _core;
    uint64_t _id = 0;
};

/// Disconnects when it goes out of scope or is reassigned; hold these as members.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : _c(std::move(c)) {}  // NOLINT(google-explicit-constructor)
    ~ScopedConnection() { _c.Disconnect(); }
    ScopedConnection(ScopedConnection&& o) noexcept : _c(std::exchange(o._c, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            _c.Disconnect();
            _c = std::exchange(o._c, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    void Disconnect() noexcept { _c.Disconnect(); }
    [[nodiscard]] bool Connected() const noexcept { return _c.Connected(); }

private:
    Connection _c;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Subscribe(Handler handler) { return _core->Add(std::move(handler), nullptr); }
    /// The subscription ends by itself once `lifetime` is destroyed.
    Connection Subscribe(Handler handler, const Object& lifetime) {
        return _core->Add(std::move(handler), lifetime.Life());
    }
    void Unsubscribe(Connection& c) noexcept { c.Disconnect(); }

    [[nodiscard]] bool HasSubscribers() const noexcept { return _core->LiveCount() > 0; }
    void Clear() noexcept { _core->ClearAll(); }

    template <class... A>
    void Raise(A&&... args) const {
        std::shared_ptr<Core> keep = _core;  // a handler may destroy the event's owner
        keep->Raise(std::forward<A>(args)...);
    }
    template <class... A>
    void operator()(A&&... args) const {
        Raise(std::forward<A>(args)...);
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        std::shared_ptr<ObjectLife> lifetime;  // empty: unbound
        bool bound;
        bool removed = false;
    };

    struct Core final : detail::EventCoreBase, std::enable_shared_from_this<Core> {
        std::vector<std::shared_ptr<Entry>> entries;
        // Entries of ended subscriptions, kept for the next ones: a listener that comes and goes
        // with a pooled view subscribes without allocating.
        std::vector<std::shared_ptr<Entry>> spare;
        uint64_t nextId = 1;
        int raising = 0;
        bool dirty = false;

        Connection Add(Handler h, std::shared_ptr<ObjectLife> life) {
            const uint64_t id = nextId++;
            const bool bound = life != nullptr;
            if (!spare.empty()) {
                std::shared_ptr<Entry> e = std::move(spare.back());
                spare.pop_back();
                *e = Entry{id, std::move(h), std::move(life), bound};
                entries.push_back(std::move(e));
            } else {
                entries.push_back(std::make_shared<Entry>(Entry{id, std::move(h), std::move(life), bound}));
            }
            return Connection(std::weak_ptr<detail::EventCoreBase>(this->weak_from_this()), id);
        }
        void Disconnect(uint64_t id) noexcept override {
            for (auto& e : entries)
                if (e->id == id && !e->removed) {
                    e->removed = true;
                    dirty = true;
                    break;
                }
            Compact();
        }
        void ClearAll() noexcept {
            for (auto& e : entries) e->removed = true;
            dirty = true;
            Compact();
        }
        [[nodiscard]] size_t LiveCount() const noexcept {
            size_t n = 0;
            for (const auto& e : entries)
                if (!e->removed && !(e->bound && !e->lifetime->object)) ++n;
            return n;
        }
        template <class... A>
        void Raise(A&&... args) {
            const size_t count = entries.size();
            if (count == 0) return;
            ++raising;
            for (size_t i = 0; i < count && i < entries.size(); ++i) {
                std::shared_ptr<Entry> e = entries[i];
                if (e->removed) continue;
                if (e->bound && !e->lifetime->object) {
                    e->removed = true;
                    dirty = true;
                    continue;
                }
                e->handler(args...);
            }
            --raising;
            Compact();
        }
        void Compact() noexcept {
            if (raising > 0 || !dirty) return;
            size_t kept = 0;
            for (size_t i = 0; i < entries.size(); ++i) {
                if (entries[i]->removed) {
                    Keep(entries[i]);
                    continue;
                }
                if (kept != i) entries[kept] = std::move(entries[i]);
                ++kept;
            }
            entries.resize(kept);
            dirty = false;
        }
        // Keeps an ended entry for reuse when no raise still holds it and there is room.
        void Keep(std::shared_ptr<Entry>& e) noexcept {
            if (e.use_count() != 1 || spare.size() >= kSpareEntries) return;
            e->handler = nullptr;  // what it captured goes now, as before
            e->lifetime.reset();
            if (spare.capacity() == 0) {
                try {
                    spare.reserve(kSpareEntries);
                } catch (...) {
                    return;  // no room to keep it: it is simply freed
                }
            }
            spare.push_back(std::move(e));
        }
        static constexpr size_t kSpareEntries = 8;
    };

    std::shared_ptr<Core> _core;
};

}  // namespace Rv
