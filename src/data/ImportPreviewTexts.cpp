/*
 * Turns an import plan and a parsed .reg file into the Chinese preview texts. These are one row
 * per gateway with its outcome, a line of counts, a note on the default, and the file's ignored
 * lines and Diablo II BNETIP.
 */
#include "data/ImportPreviewTexts.h"

#include "platform/text/Gbk.h"

namespace vellicor {

namespace {

// The verdict first, then its reason, as every "忽略：" note of the file reads.
std::string skipText(ImportSkipReason reason) {
    switch (reason) {
    case ImportSkipReason::AlreadyInList:
        return "跳过：地址已在列表中";
    case ImportSkipReason::DuplicateInFile:
        return "跳过：文件中重复";
    case ImportSkipReason::NoAddress:
        break;
    }
    // Reached for NoAddress and for any value outside the listed reasons.
    return "跳过：没有地址";
}

} // namespace

std::vector<ImportPreviewRow> importPreviewRows(const GatewayImportPlan& plan) {
    std::vector<ImportPreviewRow> rows;
    for (const CurrentGateway& gateway : plan.added)
        rows.push_back({gateway, "添加"});
    for (const SkippedGateway& skipped : plan.skipped)
        rows.push_back({skipped.gateway, skipText(skipped.reason)});
    // Built once for all left-out rows, with the limit taken from kMaxCurrentGateways.
    const std::string leftOut = "未添加：超出" + std::to_string(kMaxCurrentGateways) + "个的上限";
    for (const CurrentGateway& gateway : plan.leftOut)
        rows.push_back({gateway, leftOut});
    return rows;
}

std::string importCountsText(const GatewayImportPlan& plan) {
    return "添加 " + std::to_string(plan.added.size()) + "，跳过 " +
           std::to_string(plan.skipped.size()) + "，超出上限 " +
           std::to_string(plan.leftOut.size());
}

std::string importDefaultText(const GatewayImportPlan& plan, std::uint8_t oldDefault) {
    // This check comes first, so its message wins over a changed index.
    if (plan.fileDefaultUnavailable)
        return "文件中的默认Gateway不能采用，默认Gateway不变";
    if (plan.defaultIndex != oldDefault)
        return "默认Gateway改为第 " + std::to_string(plan.defaultIndex + 1) + " 个";
    return {};
}

std::vector<std::string> importFileNotes(const RegFileContent& content) {
    std::vector<std::string> notes;
    for (const std::string& note : content.ignored)
        notes.push_back("忽略：" + note);
    if (content.diablo2BnetIp)
        notes.push_back("文件中 Diablo II 的 BNETIP：" + gbkToUtf8(*content.diablo2BnetIp) +
                        "（只显示，不导入）");
    return notes;
}

} // namespace vellicor
