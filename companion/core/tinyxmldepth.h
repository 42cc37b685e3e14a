#pragma once

#include <tinyxml.h>

#include <cstddef>

// How deep the TinyXML tree parser will descend into a text, found without
// descending. The parser calls itself once per level of nested elements, so
// the guard before it must read every construct exactly as it does: where a
// processing instruction, a declaration, a comment, a CDATA section, a
// DOCTYPE, an attribute value, an entity or a multi-byte character ends.
// The scan walks the parser's own steps (its whitespace, name, attribute,
// entity and leaf-node readers are called as they are), keeping the open
// elements on a list instead of on the stack, and stops where the parser
// would stop on an error.

struct TinyXmlDepthScan
{
    // The deepest level of elements the parser reaches, counted up to
    // maxDepth + 1 (the scan stops there).
    int deepest = 0;
    // A multi-byte UTF-8 lead byte whose bytes run into a NUL (or the end of
    // the text): the parser would step past the end of the text there.
    bool characterCutShort = false;
};

// text[size] must be a NUL (std::string, QByteArray). encoding is the one
// given to TiXmlDocument::Parse: TIXML_ENCODING_UNKNOWN follows the parser
// in taking UTF-8 from a byte order mark or the encoding of the first
// declaration.
TinyXmlDepthScan scanTinyXmlDepth(const char* text, std::size_t size, TiXmlEncoding encoding, int maxDepth);
