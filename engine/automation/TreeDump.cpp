/*
 * Turns a node tree into text. A recursive walk writes one indented line per node, built from the
 * node's getters and from what the node adds through describeExtra. Nothing is kept between calls,
 * and the tree is reached only through const pointers. The per-node functions dereference their
 * argument, so a null root is caught before the walk starts. The JSON quoting is independent of
 * the walk and works on plain bytes.
 */
#include "engine/automation/TreeDump.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "engine/scene/Node.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {

// Without the cut-off, -0.004 would round to "-0.00", and a dump could differ by a sign that means
// nothing.
std::string num(float v) {
    // Two decimals; tiny values print as 0.00, never as "-0.00".
    double d = std::fabs(v) < 0.005 ? 0.0 : static_cast<double>(v);
    // The widest finite float needs 39 digits, a sign and ".00", 43 characters in all, so it fits
    // with its NUL.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", d);
    return buf;
}

std::string pair(float a, float b) { return num(a) + "," + num(b); }

void dumpNode(const Node* node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += TreeDump::describe(node);
    out += '\n';
    // A transition draws the two scenes it carries, the outgoing one first.
    if (auto* t = dynamic_cast<const TransitionScene*>(node)) {
        // Either scene may be null and is then skipped; both are printed one level deeper, ahead
        // of the transition's own children.
        if (t->getOutScene()) dumpNode(t->getOutScene(), depth + 1, out);
        if (t->getInScene()) dumpNode(t->getInScene(), depth + 1, out);
    }
    for (const Node* child : node->getChildren()) dumpNode(child, depth + 1, out);
}

}  // namespace

std::string TreeDump::className(const Node* node) {
    // Dereferencing makes typeid report the dynamic class; on a null node it would throw
    // std::bad_typeid.
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must free it with std::free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Strip the namespaces of the class itself (not of template arguments).
    std::size_t limit = name.find('<');
    // Searching backwards from the first '<' turns "engine::Foo<engine::Bar>" into
    // "Foo<engine::Bar>"; a search from the end would leave "Bar>".
    std::size_t colons = name.rfind("::", limit == std::string::npos ? std::string::npos : limit);
    if (colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

std::string TreeDump::describe(const Node* node) {
    Rect box = node->getWorldBoundingBox();
    std::string s = className(node);
    s += " tag=" + std::to_string(node->getTag());
    s += " z=" + std::to_string(node->getLocalZOrder());
    s += " pos=" + pair(node->getPositionX(), node->getPositionY());
    s += " anchor=" + pair(node->getAnchorPoint().x, node->getAnchorPoint().y);
    s += " size=" + pair(node->getContentSize().width, node->getContentSize().height);
    s += " scale=" + pair(node->getScaleX(), node->getScaleY());
    s += " box=" + pair(box.getMinX(), box.getMinY()) + "," + pair(box.getMaxX(), box.getMaxY());
    if (!node->isVisible()) s += " hidden";
    if (node->isPaused()) s += " paused";
    node->describeExtra(s);
    return s;
}

std::string TreeDump::dump(const Node* root) {
    std::string out = "@tree\n";
    if (root) dumpNode(root, 0, out);
    out += "@end\n";
    return out;
}

std::string TreeDump::jsonQuote(const std::string& text) {
    std::string out = "\"";
    // With a signed char, UTF-8 bytes from 0x80 up would be negative, pass the c < 0x20 test and
    // be escaped wrongly.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);  // UTF-8 passes through: JSON allows it
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace engine
