#pragma once

#include <QStringList>

// For a test whose rare crash is a timer event delivered to an object
// already freed: from installFreedObjectWatch() on, every QObject's making
// and freeing are noted with their call stacks, and a timer event that
// comes for an object freed is not delivered (nothing reads the freed
// memory) but kept, with the stacks of the object's making and freeing and
// of the delivery, for takeEventsToFreedObjects() to return. A test checks
// that none came (in cleanup(), so the failure names the test function).
// Installed once per process, from within the test run (initTestCase).
void installFreedObjectWatch();
QStringList takeEventsToFreedObjects();
