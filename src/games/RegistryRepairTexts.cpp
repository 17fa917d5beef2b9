/*
 * Builds the repair question, turning the GBK folder into UTF-8 between the fixed texts.
 */
#include "games/RegistryRepairTexts.h"

#include "platform/text/Gbk.h"

namespace vellicor {

std::string repairConfirmationText(std::string_view gbkDirectory) {
    return "你确定要使用路径" + gbkToUtf8(gbkDirectory) + "修复注册表吗？";
}

} // namespace vellicor
