#pragma once

#include <string>
#include <vector>

class TiXmlElement;

// The direct children of a slip element that carry text, as the slip kinds
// read them. Pointers live as long as the document.
struct SlipChild
{
    const char* name;      // as written, namespace prefix included
    const char* text;
    const char* boxNumber; // the "boxNumber" attribute; null when there is none
};

std::vector<SlipChild> slipChildren(TiXmlElement* slipElement);

// Children are matched by the end of their names, so whatever namespace
// prefix the agency puts in front does not matter. Case-sensitive.
bool nameEndsWith(const char* name, const char* ending);
