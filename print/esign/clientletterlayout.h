#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The customised client letter's XML layout, downloaded from the e-signature
// service, is read by the print engine only once it passed these checks.

// Empty when the file holds a layout the engine can read and place: XML that
// the outside-text guard accepts (no deeper, larger or costlier than any
// layout, and no document type declaration, which the engine refuses),
// well-formed, with at least one element, each "field" element's page, x, y
// and size numbers as the engine reads them, and every line of each field
// on a page of the largest size. Otherwise why not, in words.
QString clientLetterLayoutRefusal(const QString& path);

// How the engine places a field: a position is a number of points from a
// page's bottom left, and no PDF page is larger than 14,400 points (200
// inches) a side; a type size is above 0 and at most two inches; the lines
// of a field of several lines go down by 1.3 sizes each.
constexpr float kClientLetterMaxPosition = 14400.0f;
constexpr float kClientLetterMaxSize = 144.0f;
constexpr float kClientLetterDefaultSize = 11.0f;
constexpr float kClientLetterLineSpacing = 1.3f;
// The most lines the engine draws of the named fact (the address: five).
int clientLetterFieldMaxLines(const QString& name);
bool isClientLetterLayout(const QString& path);
// The same for the layout's bytes.
QString clientLetterLayoutTextRefusal(const QByteArray& text);

// What the layout's reader did with a text, the guard left out: it stops at
// the first document type declaration whatever the guard let through, so
// that no entity it declares is ever expanded.
struct ClientLetterLayoutReading
{
    QString refusal;           // empty: a layout the engine can place
    qint64 charactersRead = 0; // where the reader stopped, in characters of the decoded text
    int elements = 0;          // start tags read
    int entityReferences = 0;  // references reported unexpanded
};
ClientLetterLayoutReading readClientLetterLayout(const QByteArray& text);

// Runs check on a thread of its own and gives its answer (a refusal, empty
// for none). The calling thread goes on with its events meanwhile, the
// user's input held back as during a download: a layout of a few hundred
// thousand elements takes a while to read, and the window paints all the
// same. A check that throws gives its failure as the refusal; it never ends
// the program.
QString checkAside(const std::function<QString()>& check);
