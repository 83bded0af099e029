// TreeDump: the machine-readable dump of a node tree that scripts print with `tree`.
//
// DOES: write "@tree", one line a node (depth-first in drawing order, two spaces of indent a
// level, class name from RTTI without namespace, tag, z, position, anchor, size, scale, world
// bounding box, hidden/paused marks and the node's extra fields), then "@end".
// DOES NOT: print anything by itself.
#pragma once

#include <string>

namespace engine {

class Node;

/// Formats node trees.
class TreeDump {
public:
    /// The whole dump of the tree under root, with the @tree and @end lines, newline-terminated.
    /// A null root gives an empty dump.
    static std::string dump(const Node* root);
    /// One node's line without indent or newline.
    static std::string describe(const Node* node);
    /// The class name of node without namespace (e.g. "Layer", "HomeLayer").
    static std::string className(const Node* node);
    /// A string in JSON quotes with JSON escapes, for text fields.
    static std::string jsonQuote(const std::string& text);
};

}  // namespace engine
