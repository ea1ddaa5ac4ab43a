#pragma once
// Options a caller passes with a show or hide.

struct UIElementAnimatorParams {
    bool skipAnimation = false;
};
