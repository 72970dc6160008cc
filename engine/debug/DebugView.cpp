/*
 * Runs the registered draw callbacks once per frame and turns their calls into a flat list of
 * placed items. A stack of containers holds the spot for the next item: each begin call pushes
 * one, and its end call pops it in finishTop, which fixes the heights of boxes and scroll areas
 * and moves the surrounding container down. Clicks and scrolls wait in queues, and a pass offers
 * at most one of each to the items it lays out. Scroll areas also need the content heights of the
 * previous pass, matched by their order.
 */
#include "engine/debug/DebugView.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr float Unbounded = 1e9f;

// Rectangles that do not overlap give zero width or height, never a negative one, which clickText
// relies on to skip hidden items.
Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float lineHeight(int fontSize) {
    return static_cast<float>(fontSize) + 4;
}

int lineCount(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A rough width for items placed directly on the screen: Latin letters about 0.6 em, others (Chinese) 1 em.
float textWidth(std::string_view text, int fontSize) {
    float widest = 0, line = 0;
    for (const unsigned char c : text) {
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
        } else if (c < 0x80) {
            line += 0.6f;
        } else if ((c & 0xC0) != 0x80) {
            // Counts only the lead byte of a multi-byte character; its continuation bytes add
            // nothing.
            line += 1.0f;
        }
    }
    // The last line has no newline after it, so it is compared here.
    return std::max(widest, line) * static_cast<float>(fontSize);
}

}  // namespace

// A callback registered during a pass first runs in the next one, since endOfFrame goes through a
// copy of the list.
int DebugView::add(Component& owner, DrawCallback draw) {
    const int id = nextId_++;
    registrations_.push_back({id, Ref<Component>(&owner), std::move(draw)});
    return id;
}

void DebugView::remove(int id) {
    std::erase_if(registrations_, [id](const Registration& r) { return r.id == id; });
}

bool DebugView::inPass(const char* call) const {
    if (!inPass_) Log::error(std::string("DebugView::") + call + " is valid only inside a draw callback");
    return inPass_;
}

// At font size 14 a one-line label is 18 + 8 = 26 high and moves the next item down by 30. The
// width is the container's, or directly on the screen that of the text.
DebugView::Item& DebugView::place(Item::Kind kind, std::string_view text, float minWidth, float minHeight) {
    Container& c = current();
    const float height = std::max(minHeight, lineCount(text) * lineHeight(style_.fontSize) + 2 * Padding);
    const float width = std::max(minWidth, c.fill ? c.width : textWidth(text, style_.fontSize) + 2 * Padding);
    Item& item = addItem(kind, Rect(c.x, c.y, width, height), c.clip, text);
    c.y += height + Spacing;
    return item;
}

// The reference holds only until the next item is added, which may move the vector. Containers
// therefore keep the index of their item.
DebugView::Item& DebugView::addItem(Item::Kind kind, Rect rect, Rect clip, std::string_view text) {
    items_.push_back({kind, rect, clip, std::string(text), false, style_.fontSize, style_.textColor, tint_});
    return items_.back();
}

bool DebugView::takeClick(const Item& item) {
    // Only the visible part can be hit, so a button scrolled out of view takes no click.
    if (!passClick_ || !intersect(item.rect, item.clip).contains(*passClick_)) return false;
    // Used up here, so that of overlapping items only the first one drawn reacts.
    passClick_.reset();
    return true;
}

// The rectangle is in screen pixels and does not move the surrounding flow. It is still clipped to
// the container it is opened in.
void DebugView::beginWindow(Rect rect, std::string_view title) {
    if (!inPass("beginWindow")) return;
    const Rect clip = intersect(rect, current().clip);
    addItem(Item::Kind::Window, rect, clip, title);
    const float titleBar = lineHeight(style_.fontSize) + 2 * Padding;
    stack_.push_back({Frame::Window, rect.x + Padding, rect.width - 2 * Padding, rect.y + titleBar, clip,
                      true, items_.size() - 1});
}

void DebugView::endWindow() {
    end(Frame::Window, "endWindow");
}

void DebugView::beginBox() {
    if (!inPass("beginBox")) return;
    const Container& c = current();
    // The height stays 0 until finishTop knows the contents. The item comes before its contents in
    // the list.
    addItem(Item::Kind::Box, Rect(c.x, c.y, c.width, 0), c.clip, {});
    stack_.push_back(
        {Frame::Box, c.x + Padding, c.width - 2 * Padding, c.y + Padding, c.clip, true, items_.size() - 1});
}

void DebugView::endBox() {
    end(Frame::Box, "endBox");
}

void DebugView::label(std::string_view text) {
    if (inPass("label")) place(Item::Kind::Label, text, 0, 0);
}

bool DebugView::button(std::string_view text, float minWidth, float minHeight) {
    if (!inPass("button")) return false;
    return takeClick(place(Item::Kind::Button, text, minWidth, minHeight));
}

bool DebugView::toggle(bool value, std::string_view text) {
    if (!inPass("toggle")) return value;
    Item& item = place(Item::Kind::Toggle, text, 0, 0);
    // Takes the click before storing the value, so the draw list already shows the new state.
    item.on = takeClick(item) ? !value : value;
    return item.on;
}

void DebugView::space(float pixels) {
    if (inPass("space") && std::isfinite(pixels)) current().y += std::max(0.0f, pixels);
}

// The address of position is kept until endScroll, which clamps it again, so the variable must
// live that long.
void DebugView::beginScroll(Vec2& position, float maxHeight) {
    if (!inPass("beginScroll")) return;
    const Container& c = current();
    const float limit = std::isfinite(maxHeight) && maxHeight > 0 ? maxHeight : Unbounded;
    const Rect region = intersect(Rect(c.x, c.y, c.width, limit), c.clip);
    if (!std::isfinite(position.y)) position.y = 0;
    // Areas are asked in the order they begin, so an outer scroll area takes the scroll before one
    // nested in it.
    if (passScroll_ && region.contains(passScroll_->point)) {
        position.y += passScroll_->pixels;
        passScroll_.reset();
    }
    // Clamped against the contents of the last pass, so that the contents are placed where they show.
    const size_t index = nextContentHeights_.size();
    // Holds the place of this area until finishTop writes the real height. The index is the order
    // of beginScroll calls, so a changed order pairs an area with another's old height for one
    // pass.
    nextContentHeights_.push_back(0);
    float highest = position.y;
    // Contents 300 high under a limit of 100 allow positions up to 200. An area without a height
    // from the last pass keeps its position, unless negative, until finishTop clamps it.
    if (index < contentHeights_.size()) highest = std::max(0.0f, contentHeights_[index] - limit);
    position.y = std::clamp(position.y, 0.0f, std::max(0.0f, highest));
    addItem(Item::Kind::ScrollArea, Rect(c.x, c.y, c.width, 0), c.clip, {});
    // Contents start above the visible top by the scrolled distance, and region clips what sticks
    // out.
    stack_.push_back({Frame::Scroll, c.x, c.width, c.y - position.y, region, true, items_.size() - 1, c.y,
                      limit, &position, index});
}

void DebugView::endScroll() {
    end(Frame::Scroll, "endScroll");
}

void DebugView::end(Frame expected, const char* call) {
    if (!inPass(call)) return;
    // The bottom entry is the screen itself and must stay, because current() reads the last entry.
    // A mismatched end leaves the stack as it was.
    if (stack_.size() <= 1 || stack_.back().frame != expected) {
        Log::error(std::string("DebugView::") + call + " without its begin");
        return;
    }
    finishTop();
}

// Needs a container above the screen entry. The top is copied first, as popping destroys it.
void DebugView::finishTop() {
    const Container inner = stack_.back();
    stack_.pop_back();
    Container& outer = current();
    Item& own = items_[inner.item];
    switch (inner.frame) {
        case Frame::Window:
        case Frame::Screen:
            return;  // a window is placed where it was asked, not in the flow
        case Frame::Box: {
            // The last item left a trailing Spacing, which is taken off. A box at y 100 with one
            // 26-high label has inner.y 134, bottom 130 and height 34; an empty box is 8 high.
            const float bottom = std::max(inner.y - Spacing, own.rect.y + Padding);
            own.rect.height = bottom + Padding - own.rect.y;
            outer.y += own.rect.height + Spacing;
            return;
        }
        case Frame::Scroll: {
            // Measured from where the contents began, above the visible top when scrolled. Two
            // 26-high labels give 26 + 4 + 26 = 56.
            const float content = std::max(0.0f, inner.y - Spacing - (inner.top - inner.position->y));
            const float visible = std::min(content, inner.maxHeight);
            inner.position->y = std::clamp(inner.position->y, 0.0f, std::max(0.0f, content - visible));
            nextContentHeights_[inner.scrollIndex] = content;
            own.rect.height = visible;
            const Rect view(inner.x, inner.top, inner.width, visible);
            // The items after the area's own are its contents, nested ones included. Until now
            // they were clipped to the limit, as the real height was not known.
            for (size_t i = inner.item + 1; i < items_.size(); ++i)
                items_[i].clip = intersect(items_[i].clip, view);
            outer.y += visible + Spacing;
            return;
        }
    }
}

const DebugView::Item* DebugView::find(std::string_view text) const {
    for (const Item& item : items_)
        if (item.text == text) return &item;
    return nullptr;
}

void DebugView::click(Vec2 point) {
    clicks_.push_back(point);
}

// Skips labels with the same text and items scrolled out of view. The click is only queued, so it
// acts in a later pass and hits whatever is laid out at that point then.
bool DebugView::clickText(std::string_view text) {
    for (const Item& item : items_) {
        if (item.text != text || (item.kind != Item::Kind::Button && item.kind != Item::Kind::Toggle))
            continue;
        const Rect visible = intersect(item.rect, item.clip);
        if (visible.width <= 0 || visible.height <= 0) continue;
        click(visible.center());
        return true;
    }
    return false;
}

void DebugView::scroll(Vec2 point, float pixels) {
    if (std::isfinite(pixels)) scrolls_.push_back({point, pixels});
}

void DebugView::endOfFrame(World&) {
    items_.clear();
    nextContentHeights_.clear();
    // One injected event per pass, as a real event loop hands them over.
    if (!clicks_.empty()) passClick_ = clicks_.front(), clicks_.pop_front();
    if (!scrolls_.empty()) passScroll_ = scrolls_.front(), scrolls_.pop_front();
    // Drops registrations whose owner is gone before the list is copied for this pass.
    std::erase_if(registrations_, [](const Registration& r) { return !r.owner; });
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    // Callbacks may add or remove registrations while they run.
    const std::vector<Registration> pass = registrations_;
    inPass_ = true;
    for (const Registration& r : pass) {
        Component* owner = r.owner.get();
        // Checked again for each callback, because an earlier one in the same pass may have
        // destroyed or disabled this owner.
        if (!owner || owner->isDestroyPending() || !owner->isActiveAndEnabled()) continue;
        // Colour, style and stack start afresh, so nothing one callback sets reaches the next.
        tint_ = Color::white();
        style_ = DebugStyle{};
        stack_.assign(1, Container{Frame::Screen, 0, width, 0, Rect(0, 0, width, height), false});
        try {
            r.draw(*this);
        } catch (const std::exception& e) {
            Log::error("Debug view of " + owner->gameObject().path() + " failed: " + e.what());
        }
        // Groups stay open after a forgotten end call or an exception. Closing them here still
        // gives their items a height.
        if (stack_.size() > 1) {
            Log::warning("Debug view of " + owner->gameObject().path() + " left " +
                         std::to_string(stack_.size() - 1) + " group(s) open");
            while (stack_.size() > 1) finishTop();
        }
    }
    inPass_ = false;
    stack_.clear();
    // Replaced only after the last callback, since beginScroll reads the old heights throughout
    // the pass.
    contentHeights_ = nextContentHeights_;
    // An event that nothing took ends with its pass instead of hitting something drawn there
    // later.
    passClick_.reset();
    passScroll_.reset();
}

}  // namespace engine
