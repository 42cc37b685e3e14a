#include "companion/core/appconfig.h"

#include "companion/core/regularfile.h"

#include <QFile>

#include <algorithm>
#include <cctype>

namespace {

std::string trimmed(const std::string& text)
{
    const auto isBlank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isBlank(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && isBlank(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// 1 true, 0 false, -1 not a flag value.
int parseFlag(const std::string& value)
{
    static const std::map<std::string, bool> words = {
        {"1", true}, {"true", true}, {"yes", true}, {"on", true},
        {"0", false}, {"false", false}, {"no", false}, {"off", false},
    };
    const auto it = words.find(lowered(value));
    return it == words.end() ? -1 : (it->second ? 1 : 0);
}

} // namespace

CAppConfig::CAppConfig() = default;

CAppConfig::~CAppConfig() = default;

bool CAppConfig::readConfigFile(const char* path)
{
    m_readProblems.clear();
    bool ok = false;
    QFile file;
    RegularFileRefusal refusal;
    if (!path || !*path) {
        // No file named: the defaults stand.
    } else if (!openRegularFileForReading(file, QString::fromUtf8(path), &refusal)) {
        // A missing file is the usual case: the defaults stand.
        if (refusal.kind != RegularFileRefusal::Missing)
            m_readProblems << regularFileRefusalWords(refusal);
    } else {
        QByteArray content = file.read(kMaxFileBytes + 1);
        if (file.error() != QFileDevice::NoError) {
            m_readProblems << QStringLiteral("cannot be read (%1)").arg(file.errorString());
        } else {
            ok = true;
            if (content.size() > kMaxFileBytes) {
                // The whole lines before the limit are taken; a line cut by
                // it could hold half a value (a host name cut short).
                content.truncate(int(kMaxFileBytes));
                content.truncate(content.lastIndexOf('\n') + 1);
                m_readProblems << QStringLiteral("is larger than %1 bytes: only the lines in its first %1 bytes were "
                                                 "read, the rest was left out")
                                      .arg(kMaxFileBytes);
            }
            // A UTF-8 byte-order mark from a Windows editor is not part of the first key.
            int start = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
            for (int lineNumber = 1; start < content.size(); ++lineNumber) {
                int end = content.indexOf('\n', start);
                if (end < 0)
                    end = content.size();
                if (end - start <= kMaxLineBytes)
                    applyLine(std::string(content.constData() + start, static_cast<size_t>(end - start)));
                else
                    m_readProblems << QStringLiteral("line %1 is longer than %2 bytes and was skipped")
                                          .arg(lineNumber)
                                          .arg(kMaxLineBytes);
                start = end + 1;
            }
        }
    }
    afterReadConfigFile();
    return ok;
}

void CAppConfig::applyLine(const std::string& rawLine)
{
    const std::string line = trimmed(rawLine);
    if (line.empty() || line[0] == '#' || line[0] == ';')
        return;
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return;
    const std::string key = trimmed(line.substr(0, equals));
    const std::string value = trimmed(line.substr(equals + 1));
    if (key.empty())
        return;

    const auto text = m_mapStringKeys.find(key);
    if (text != m_mapStringKeys.end() && text->second) {
        *text->second = value;
        return;
    }
    const auto flag = m_mapBoolKeys.find(key);
    if (flag != m_mapBoolKeys.end() && flag->second) {
        const int parsed = parseFlag(value);
        if (parsed >= 0)
            *flag->second = parsed == 1;
    }
}

void CAppConfig::setStringValIfNotSet(CString& member, const char* text)
{
    if (member.IsEmpty() && text)
        member = text;
}

void CAppConfig::afterReadConfigFile()
{
}
