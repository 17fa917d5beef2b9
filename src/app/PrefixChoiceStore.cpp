#include "app/PrefixChoiceStore.h"

#include "platform/files/DataLocations.h"
#include "platform/files/ReadableFile.h"

#include <QFile>
#include <QSettings>

#include <stdexcept>

namespace vellicor {

namespace {

const QString kPrefixKey = QStringLiteral("Wine/Prefix");

QString qtPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

// What is wrong with a file QSettings would wait on for good (a FIFO) or read as no settings
// file; empty for a regular file or none.
std::string oddFileProblem(const std::filesystem::path& file) {
    const ReadableFile opened(file);
    return opened.ok() || opened.missing() ? std::string() : opened.problem();
}

} // namespace

PrefixChoiceStore::PrefixChoiceStore() : PrefixChoiceStore(programConfigFile()) {}

PrefixChoiceStore::PrefixChoiceStore(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<std::filesystem::path> PrefixChoiceStore::load() const {
    if (!oddFileProblem(file_).empty())
        return std::nullopt;
    const QSettings settings(qtPath(file_), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    const QString text = settings.value(kPrefixKey).toString();
    std::filesystem::path prefix(QFile::encodeName(text).toStdString());
    if (text.isEmpty() || !prefix.is_absolute())
        return std::nullopt;
    return prefix;
}

// QSettings replaces the file through a temporary file and a rename, so a failed write leaves
// the old choice.
void PrefixChoiceStore::save(const std::filesystem::path& prefix) const {
    if (const std::string problem = oddFileProblem(file_); !problem.empty())
        throw std::runtime_error("无法写入文件 \"" + file_.string() + "\"（记住Wine前缀）：" +
                                 problem);
    QSettings settings(qtPath(file_), QSettings::IniFormat);
    settings.setValue(kPrefixKey, qtPath(prefix));
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw std::runtime_error("无法写入文件 \"" + file_.string() + "\"（记住Wine前缀）");
}

} // namespace vellicor
