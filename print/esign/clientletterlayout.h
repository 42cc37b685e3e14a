#pragma once

#include <QString>

#include <functional>

// The customised client letter's XML layout, downloaded from the e-signature
// service, is read by the print engine only once it passed these checks.

// True when the file holds a layout the engine can read: XML that the
// outside-text guard accepts (no deeper, larger or costlier than any layout),
// well-formed, with at least one element.
bool isClientLetterLayout(const QString& path);

// Runs check on a thread of its own and gives its answer. The calling thread
// goes on with its events meanwhile, the user's input held back as during a
// download: a layout of a few hundred thousand elements takes a while to read,
// and the window paints all the same.
bool checkAside(const std::function<bool()>& check);
