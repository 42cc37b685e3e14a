// Differential fuzz target of the guard before the XML tree parser: each
// input goes to the guard and to TinyXML itself, in every encoding the
// program gives it and with whitespace condensed or kept. The parser runs in
// a thread with a stack large enough for any input's nesting, and the depth
// of the tree it built is measured without recursion. An input the guard
// accepts but the parser nests deeper than the guard's limit, or reads with
// an element of more attributes, more nodes in all or more namespace
// declarations in scope at one place than the guard allows, aborts the run
// (and is kept as an artefact).
#include "companion/core/outsidexml.h"

#include <pthread.h>

#include <condition_variable>
#include <mutex>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// A small limit finds a disagreement in short inputs; the program's own
// limit checks the same with the real figure.
const int kLimits[] = {3, kOutsideXmlMaxDepth};

// Deep enough for a nesting of every byte of the largest input (one level
// per three bytes "<a>") with the sanitizer's larger frames.
constexpr std::size_t kParserStack = std::size_t(512) << 20;

struct TreeShape
{
    int depth = 0;          // the deepest element
    int mostAttributes = 0; // the most attributes of one element
    int nodes = 0;          // every node below the document, attributes included
    int mostInScope = 0;    // the most namespace declarations in scope at one element
};

bool declaresNamespace(const std::string& name)
{
    return name == "xmlns" || (name.size() > 6 && name.compare(0, 6, "xmlns:") == 0);
}

// The tree walked with a list instead of recursion.
TreeShape shapeOf(const TiXmlNode* root)
{
    struct Place
    {
        const TiXmlNode* node;
        int depth;
        int inScope;
    };
    TreeShape shape;
    std::vector<Place> pending{{root, 0, 0}};
    while (!pending.empty()) {
        const Place place = pending.back();
        pending.pop_back();
        const TiXmlElement* element = place.node->ToElement();
        const int here = place.depth + (element ? 1 : 0);
        int inScope = place.inScope;
        if (here > shape.depth)
            shape.depth = here;
        if (place.node != root)
            ++shape.nodes;
        if (element) {
            int attributes = 0;
            for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
                ++attributes;
                if (declaresNamespace(a->NameTStr()))
                    ++inScope;
            }
            shape.nodes += attributes;
            if (attributes > shape.mostAttributes)
                shape.mostAttributes = attributes;
            if (inScope > shape.mostInScope)
                shape.mostInScope = inScope;
        }
        for (const TiXmlNode* child = place.node->FirstChild(); child; child = child->NextSibling())
            pending.push_back({child, here, inScope});
    }
    return shape;
}

// One thread with a known stack parses every input; the fuzzer's thread
// hands each over and waits for the verdict. The parser thread is still
// waiting when the fuzzer ends the process, so what it waits on is never
// destroyed: the C library's destruction of a condition variable waits for
// its waiters, which would hold the exit for ever.
std::mutex& handOver = *new std::mutex;
std::condition_variable& turn = *new std::condition_variable;
const std::string* pending = nullptr;
bool done = false;

void checkEveryReading(const std::string& text)
{
    for (const bool condense : {true, false}) {
        TiXmlBase::SetCondenseWhiteSpace(condense);
        for (const TiXmlEncoding encoding : {TIXML_ENCODING_UNKNOWN, TIXML_ENCODING_UTF8, TIXML_ENCODING_LEGACY}) {
            bool acceptedAt[2] = {};
            bool anyAccepted = false;
            for (int i = 0; i < 2; ++i) {
                acceptedAt[i] =
                    checkOutsideXmlForTinyXml(text.c_str(), text.size(), encoding, kOutsideXmlMaxBytes, kLimits[i])
                        .accepted;
                anyAccepted = anyAccepted || acceptedAt[i];
            }
            if (!anyAccepted)
                continue;
            TiXmlDocument doc;
            doc.Parse(text.c_str(), nullptr, encoding);
            const TreeShape shape = shapeOf(&doc);
            for (int i = 0; i < 2; ++i) {
                if (acceptedAt[i] && shape.depth > kLimits[i]) {
                    std::fprintf(stderr,
                                 "guard accepted a text the parser nests %d deep (limit %d, encoding %d, "
                                 "whitespace %s)\n",
                                 shape.depth, kLimits[i], int(encoding), condense ? "condensed" : "kept");
                    std::abort();
                }
            }
            if (shape.mostAttributes > kOutsideXmlMaxAttributes) {
                std::fprintf(stderr, "guard accepted a text with an element of %d attributes (encoding %d)\n",
                             shape.mostAttributes, int(encoding));
                std::abort();
            }
            if (shape.nodes > kOutsideXmlMaxNodes || shape.mostInScope > kOutsideXmlMaxNamespacesInScope) {
                std::fprintf(stderr,
                             "guard accepted a text of %d nodes with %d namespace declarations in scope "
                             "(encoding %d)\n",
                             shape.nodes, shape.mostInScope, int(encoding));
                std::abort();
            }
        }
    }
    TiXmlBase::SetCondenseWhiteSpace(true);
}

void* parserThread(void*)
{
    for (;;) {
        std::unique_lock<std::mutex> lock(handOver);
        turn.wait(lock, [] { return pending != nullptr; });
        checkEveryReading(*pending);
        pending = nullptr;
        done = true;
        turn.notify_all();
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kParserStack);
    pthread_t thread;
    if (pthread_create(&thread, &attributes, parserThread, nullptr) != 0) {
        std::fprintf(stderr, "no thread for the parser\n");
        std::abort();
    }
    pthread_attr_destroy(&attributes);
    pthread_detach(thread);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_lock<std::mutex> lock(handOver);
    done = false;
    pending = &text;
    turn.notify_all();
    turn.wait(lock, [] { return done; });
    return 0;
}
