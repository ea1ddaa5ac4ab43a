/*
 * Numbers objects from 1 and clears the shared life record on destruction, emptying their Refs.
 */
#include "engine/core/Object.h"

namespace Rv {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<ObjectLife>()), _instanceId(g_nextInstanceId++) {
    _life->object = this;
}

Object::~Object() { _life->object = nullptr; }

}  // namespace Rv
