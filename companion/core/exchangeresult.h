#pragma once

#include <QString>

#include <utility>
#include <variant>

// Why an exchange with an outside service (the agency's filing and data
// services) has no value: the step's code (the numbers its callers have
// always been given), what the user is told of the cause (the network's own
// words where the network failed, the parser's where a reply could not be
// read), and whether the request may have reached the service although no
// usable answer came back.
struct ExchangeFailure
{
    int code = 0;
    QString message;
    bool outcomeUnknown = false;
    // The step's own short words for what failed, which its message has
    // always shown beside the code (the terms' " read Direrad Term
    // failed ..."); empty where the message never had them.
    QString summary = QString();
};

// A step's value, or why there is none. It runs from the exchange up to the
// road, so the cause of a failure is carried, not turned into a number on
// the way; the numbers remain for the callers that were given them (code()).
template <class T>
class Result
{
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(ExchangeFailure failure) : m_state(std::move(failure)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(m_state); }
    T& value() { return std::get<0>(m_state); }
    // Only when not ok().
    const ExchangeFailure& failure() const { return std::get<1>(m_state); }
    // 0 with a value, else the failure's code.
    int code() const { return ok() ? 0 : failure().code; }

private:
    std::variant<T, ExchangeFailure> m_state;
};
