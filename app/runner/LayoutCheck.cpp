/*
 * Looks for layout faults in the interface as it stands on the screen and returns them as sorted,
 * unique sentences. A Walker goes through the root canvases in drawing order and gathers text
 * boxes, covering images and large pictures, noting at once the faults a text shows by itself.
 * CheckLayout then compares what was gathered: texts against later images, their button, the
 * screen and each other, and pictures against the detail limit. Texts and covering images share
 * one rising order number, which tells what was drawn over what.
 */
#include "app/runner/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Redvale {
namespace {

constexpr float kVisibleAlpha = 0.3f;   // fainter texts are fading in or out
constexpr float kOpaqueAlpha = 0.95f;   // a panel this solid hides what is under it
constexpr float kScreenAlpha = 0.6f;    // a dimmed screen in front: what it covers whole is out of play
constexpr float kSlack = 2.0f;          // pixels of rounding allowed
constexpr float kFlatPicture = 4.0f;    // luminance detail below this is a plain gradient

// Edges in screen pixels. Intersecting boxes that do not meet gives one with its edges crossed,
// such as x0 = 20 and x1 = 10, and Empty reports that as well as zero size.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] bool Empty() const { return x1 - x0 <= 0.0f || y1 - y0 <= 0.0f; }
    [[nodiscard]] Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    [[nodiscard]] bool Contains(const Box& o, float slack) const {
        return o.x0 >= x0 - slack && o.y0 >= y0 - slack && o.x1 <= x1 + slack && o.y1 <= y1 + slack;
    }
    // Both directions must overlap by more than `slack`: with 2 pixels, boxes sharing a strip
    // exactly 2 wide do not count.
    [[nodiscard]] bool Overlaps(const Box& o, float slack) const {
        const Box i = Intersect(o);
        return i.x1 - i.x0 > slack && i.y1 - i.y0 > slack;
    }
};

// The screen box of a rectangle in an object's local space.
Box ToScreen(const Rv::GameObject& go, float x0, float y0, float x1, float y1) {
    const glm::mat4 m = go.GetTransform().LocalToWorldMatrix();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    // All four corners are mapped because a rotation may change which is lowest; the result is the
    // upright box around them. World units are taken as pixels, which would not hold for the
    // world-space canvases that CheckLayout leaves out.
    for (const glm::vec2 p : {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x0, y1), glm::vec2(x1, y1)}) {
        const glm::vec4 w = m * glm::vec4(p, 0.0f, 1.0f);
        b.x0 = std::min(b.x0, w.x);
        b.y0 = std::min(b.y0, w.y);
        b.x1 = std::max(b.x1, w.x);
        b.y1 = std::max(b.y1, w.y);
    }
    return b;
}

Box RectBox(const Rv::GameObject& go) {
    const auto* rt = go.GetComponent<Rv::RectTransform>();
    if (!rt) return {};
    const Rv::Rect r = rt->GetRect();
    return ToScreen(go, r.x, r.y, r.x + r.width, r.y + r.height);
}

std::string PathOf(const Rv::GameObject& go) {
    std::string path = go.Name();
    for (const Rv::Transform* t = go.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

// The scroll view whose content `go` is part of, if any.
const Rv::GameObject* ScrollerOf(const Rv::GameObject& go) {
    // Starts at the parent, so a scroll view is not its own content; the nearest enabled one wins.
    for (const Rv::Transform* t = go.GetTransform().Parent(); t; t = t->Parent())
        if (const auto* scroll = t->GetGameObject().GetComponent<Rv::ScrollRect>(); scroll && scroll->IsActiveAndEnabled())
            return &t->GetGameObject();
    return nullptr;
}

struct TextItem {
    const Rv::GameObject* go;
    Box box;       // the drawn lines
    Box visible;   // cut to the masks above it
    std::optional<Box> button;
    bool masked;
    size_t order;
};

// `opaque` separates two strengths: any occluder can hide a text whole, but only an opaque one is
// faulted for covering part of it.
struct Occluder {
    const Rv::GameObject* go;
    Box box;
    size_t order;
    bool opaque;
};

struct Picture {
    const Rv::GameObject* go;
    std::string path;
};

// Walks depth first, an object before its children and siblings in order, so `_order` rises the
// way things are drawn.
class Walker {
public:
    std::vector<std::string> problems;
    std::vector<TextItem> texts;
    std::vector<Occluder> occluders;
    std::vector<Picture> pictures;

    // `clip` and `button` are passed by value, so what an object sets reaches its descendants and
    // not its siblings. An inactive object ends the branch.
    void Walk(const Rv::GameObject& go, std::optional<Box> clip, std::optional<Box> button) {
        if (!go.ActiveInHierarchy()) return;
        const float alpha = Rv::CanvasGroup::EffectiveAlpha(go);
        if (const auto* s = go.GetComponent<Rv::Selectable>(); s && s->IsActiveAndEnabled()) button = RectBox(go);
        const auto* mask = go.GetComponent<Rv::Mask>();
        // A mask with its graphic turned off draws nothing itself, yet it still clips its children
        // below.
        const bool showsSelf = !(mask && mask->IsActiveAndEnabled() && !mask->showMaskGraphic);
        if (showsSelf) {
            for (const auto& component : go.Components()) {
                if (!component->IsActiveAndEnabled()) continue;
                if (const auto* image = dynamic_cast<const Rv::Image*>(component.get())) AddImage(go, *image, alpha, clip);
                else if (const auto* text = dynamic_cast<const Rv::Text*>(component.get()))
                    AddText(go, *text, alpha, clip, button);
            }
        }
        const bool clips = (mask && mask->IsActiveAndEnabled()) ||
                           (go.GetComponent<Rv::RectMask2D>() && go.GetComponent<Rv::RectMask2D>()->IsActiveAndEnabled());
        // Narrowed only after the object's own graphics are added: a mask cuts its children, not
        // itself.
        if (clips) clip = clip ? clip->Intersect(RectBox(go)) : RectBox(go);
        const Rv::Transform& t = go.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i)
            if (const Rv::Transform* child = t.GetChild(i)) Walk(child->GetGameObject(), clip, button);
    }

private:
    void AddImage(const Rv::GameObject& go, const Rv::Image& image, float alpha, const std::optional<Box>& clip) {
        const float a = alpha * image.color.a;
        const Rv::Rect r = image.DrawRect();
        Box box = ToScreen(go, r.x, r.y, r.x + r.width, r.y + r.height);
        if (clip) box = box.Intersect(*clip);
        if (box.Empty()) return;
        const bool plain = image.type == Rv::Image::Type::Simple || image.type == Rv::Image::Type::Sliced;
        if (a >= kScreenAlpha && plain) occluders.push_back({&go, box, ++_order, a >= kOpaqueAlpha});
        // Size is tested after clipping, so icons and pictures mostly scrolled away are not
        // judged.
        if (a >= 0.5f && image.sprite && !image.sprite->texturePath.empty() && box.x1 - box.x0 >= 64.0f &&
            box.y1 - box.y0 >= 64.0f)
            pictures.push_back({&go, image.sprite->texturePath});
    }

    void AddText(const Rv::GameObject& go, const Rv::Text& text, float alpha, const std::optional<Box>& clip,
                 const std::optional<Box>& button) {
        if (alpha * text.color.a < kVisibleAlpha) return;
        const Rv::TextLayoutResult& layout = text.Layout();
        const std::vector<Rv::PlacedLine> placed = text.PlaceLines(layout);
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        bool any = false;
        for (const Rv::PlacedLine& p : placed) {
            if (p.line.width <= 0.0f) continue;
            float size = 0.0f;
            // The largest glyph sets the descent, and with it the line's lower edge: baseline 100,
            // descent 6 and height 30 give a box from 94 to 124.
            for (size_t i = p.line.first; i < p.line.first + p.line.count && i < layout.glyphs.size(); ++i)
                size = std::max(size, layout.glyphs[i].style.size);
            const float bottom = p.baselineY - Rv::FontLibrary::Instance().Descent(text.fontStyle, size);
            const Box line = ToScreen(go, p.x, bottom, p.x + p.line.width, bottom + p.line.height);
            box = {std::min(box.x0, line.x0), std::min(box.y0, line.y0), std::max(box.x1, line.x1), std::max(box.y1, line.y1)};
            any = true;
        }
        if (!any) return;
        const std::string name = PathOf(go);
        if (placed.size() < layout.lines.size())
            problems.push_back(Rv::Str("text '", name, "' is cut off: ", layout.lines.size() - placed.size(), " of its ",
                                       layout.lines.size(), " lines do not fit its rectangle"));
        // Wrapping breaks at spaces and beside wide characters; a full line without any such place,
        // followed by more letters, is a word cut in two.
        const float wrapWidth = text.GetRectTransform().GetRect().width;
        const auto breakable = [](char32_t c) { return c == U' ' || c == U'-' || c == 0x3000 || Rv::IsWideCharacter(c); };
        for (size_t k = 0; k + 1 < layout.lines.size() && text.horizontalOverflow == Rv::HorizontalWrapMode::Wrap; ++k) {
            const Rv::TextLine& line = layout.lines[k];
            const size_t next = line.first + line.count;
            if (line.count == 0 || next >= layout.glyphs.size() || breakable(layout.glyphs[next].c)) continue;
            bool canBreak = false;
            for (size_t i = line.first; i < next && !canBreak; ++i) canBreak = breakable(layout.glyphs[i].c);
            // Only a full line was ended by wrapping. With a width of 200, a line of 195 and a
            // next glyph of 8 make 203, over 199.5, so a word was cut; a line of 120 ended for
            // another reason. The loop stops at the first find, so a text is reported once.
            if (!canBreak && line.width + layout.glyphs[next].advance > wrapWidth - 0.5f) {
                problems.push_back(Rv::Str("text '", name, "' breaks a word across lines"));
                break;
            }
        }
        const Box own = RectBox(go);
        // Contains also looks at height, so the second test limits this to the sides.
        if (text.horizontalOverflow == Rv::HorizontalWrapMode::Wrap && !own.Contains(box, kSlack) &&
            (box.x0 < own.x0 - kSlack || box.x1 > own.x1 + kSlack))
            problems.push_back(Rv::Str("text '", name, "' is wider than its rectangle"));
        Box visible = clip ? box.Intersect(*clip) : box;
        // Text scrolled wholly out of its mask takes no part in the later comparisons; the faults
        // found above stay.
        if (visible.Empty()) return;
        texts.push_back({&go, box, visible, button, clip.has_value(), ++_order});
    }

    size_t _order = 0;
};

// Read as the renderer reads it, so a picture it cannot draw is the one reported.
std::optional<float> DetailOf(const std::string& path) {
    // Kept for the process, failures too: a picture is read once however often the layout is
    // checked.
    static std::map<std::string, std::optional<float>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::optional<float> detail;
    if (const Rv::TextResult read = Rv::Resources::LoadSpritePicture(path)) {
        const auto* data = reinterpret_cast<const uint8_t*>(read.text->data());
        Rv::Texture2D texture;
        if (texture.LoadImage(std::span(data, read.text->size()))) {
            const auto pixels = texture.GetPixels32();
            detail = PictureDetail(reinterpret_cast<const unsigned char*>(pixels.data()), texture.Width(), texture.Height());
        }
    }
    cache.emplace(path, detail);
    return detail;
}

}  // namespace

// Fits a plane to the brightness and returns the root mean square of what is left. An even ramp
// from 0 to 255 gives about 0; samples half 0 and half 255 without a trend give about 127.5. A
// null pointer or an empty size gives 0, which reads as flat.
float PictureDetail(const unsigned char* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return 0.0f;
    // Least squares of L = a + b x + c y over a coarse grid, then the spread around it.
    constexpr int kGrid = 48;
    const int nx = std::min(kGrid, width), ny = std::min(kGrid, height);
    std::vector<double> xs, ys, ls;
    for (int gy = 0; gy < ny; ++gy)
        for (int gx = 0; gx < nx; ++gx) {
            // The grid is never finer than the picture, so no pixel is taken twice: width 480
            // gives 48 columns, and column 5 reads x = 50.
            const int x = gx * width / nx, y = gy * height / ny;
            const unsigned char* p = rgba + 4 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
            xs.push_back(static_cast<double>(gx) / nx - 0.5);
            ys.push_back(static_cast<double>(gy) / ny - 0.5);
            // Brightness times alpha, so a fully clear pixel counts as black whatever its colour.
            ls.push_back((0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) * (p[3] / 255.0));
        }
    const double n = static_cast<double>(ls.size());
    double sx = 0, sy = 0, sl = 0, sxx = 0, syy = 0, sxy = 0, sxl = 0, syl = 0;
    for (size_t i = 0; i < ls.size(); ++i) {
        sx += xs[i], sy += ys[i], sl += ls[i];
        sxx += xs[i] * xs[i], syy += ys[i] * ys[i], sxy += xs[i] * ys[i];
        sxl += xs[i] * ls[i], syl += ys[i] * ls[i];
    }
    // The grid is centred, so the three normal equations nearly separate; solve the 2 x 2 for b, c.
    const double mx = sx / n, my = sy / n, ml = sl / n;
    // Variances and covariances per sample; taking the means out removes the constant term and
    // leaves two unknowns.
    const double cxx = sxx / n - mx * mx, cyy = syy / n - my * my, cxy = sxy / n - mx * my;
    const double cxl = sxl / n - mx * ml, cyl = syl / n - my * ml;
    // The determinant is 0 when the grid is one sample wide or high. Both slopes are then 0 and
    // the spread is measured around the mean.
    const double det = cxx * cyy - cxy * cxy;
    const double b = det != 0.0 ? (cxl * cyy - cyl * cxy) / det : 0.0;
    const double c = det != 0.0 ? (cyl * cxx - cxl * cxy) / det : 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < ls.size(); ++i) {
        const double fit = ml + b * (xs[i] - mx) + c * (ys[i] - my);
        sum += (ls[i] - fit) * (ls[i] - fit);
    }
    return static_cast<float>(std::sqrt(sum / n));
}

std::vector<std::string> CheckLayout() {
    std::vector<Rv::Canvas*> roots;
    for (Rv::Canvas* canvas : Rv::Canvas::EnabledCanvases())
        if (canvas->IsRootCanvas() && canvas->IsActiveAndEnabled() && canvas->renderMode != Rv::RenderMode::WorldSpace)
            roots.push_back(canvas);
    // The sort sets the drawing order the walk numbers by; being stable, it leaves canvases of
    // equal sortingOrder as they were listed.
    std::stable_sort(roots.begin(), roots.end(), [](Rv::Canvas* a, Rv::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Walker walker;
    for (Rv::Canvas* canvas : roots) walker.Walk(canvas->GetGameObject(), std::nullopt, std::nullopt);

    std::vector<std::string> problems = std::move(walker.problems);
    const Box screen{0.0f, 0.0f, static_cast<float>(Rv::Screen::Width()), static_cast<float>(Rv::Screen::Height())};
    std::vector<const TextItem*> shown;
    for (const TextItem& t : walker.texts) {
        const std::string name = PathOf(*t.go);
        // A panel drawn later over the text: hiding it whole is a screen in front; hiding part of it is a fault.
        bool hidden = false;
        for (const Occluder& o : walker.occluders) {
            if (o.order < t.order || !o.box.Overlaps(t.visible, kSlack)) continue;
            // Any occluder counts here, so a dimmer of alpha 0.6 also takes the text out of the
            // later checks.
            if (o.box.Contains(t.visible, 0.0f)) {
                hidden = true;
                break;
            }
            // Scrolled content passes under the screen's fixed buttons by design.
            const Rv::GameObject* scroller = ScrollerOf(*t.go);
            // A text in a scroll view is exempt under something outside that view; a cover inside
            // the same view is still reported.
            if (o.opaque && !(scroller && ScrollerOf(*o.go) != scroller))
                problems.push_back(Rv::Str("text '", name, "' is partly covered by '", PathOf(*o.go), "'"));
        }
        if (hidden) continue;
        shown.push_back(&t);
        if (t.button && !t.button->Contains(t.box, kSlack))
            problems.push_back(Rv::Str("text '", name, "' sticks out of its button"));
        // Masked text may lie off the screen, waiting to be scrolled in.
        if (!t.masked && !screen.Contains(t.box, kSlack)) problems.push_back(Rv::Str("text '", name, "' runs off the screen"));
    }
    // Each pair is compared once, by visible parts, so lines cut away by a mask cannot clash.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t k = i + 1; k < shown.size(); ++k)
            if (shown[i]->visible.Overlaps(shown[k]->visible, kSlack))
                problems.push_back(Rv::Str("texts '", PathOf(*shown[i]->go), "' and '", PathOf(*shown[k]->go), "' overlap"));
    for (const Picture& p : walker.pictures) {
        const std::optional<float> detail = DetailOf(p.path);
        if (!detail) problems.push_back(Rv::Str("picture '", p.path, "' of '", PathOf(*p.go), "' cannot be read"));
        else if (*detail < kFlatPicture)
            problems.push_back(Rv::Str("picture '", p.path, "' of '", PathOf(*p.go), "' is a flat gradient (detail ",
                                       Rv::FloatText(*detail), ")"));
    }
    // unique drops only neighbours, so the sort comes first. Rows with the same path give the same
    // sentence, which then appears once.
    std::sort(problems.begin(), problems.end());
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    return problems;
}

}  // namespace Redvale
