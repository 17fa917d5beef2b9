/*
 * Maps a few file-related errno values to fixed Chinese texts; any other number falls through to
 * std::strerror and the system's own text.
 */
#include "platform/SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace vellicor {

std::string systemErrorText(int error) {
    switch (error) {
    case ENOENT:
        return "文件或文件夹不存在";
    case EACCES:
        return "没有权限";
    case EPERM:
        return "操作不被允许";
    case EROFS:
        return "只读文件系统";
    case ENOSPC:
        return "磁盘空间不足";
    case EFBIG:
        return "文件太大";
    case EBUSY:
        return "设备或资源忙";
    default:
        return std::strerror(error);
    }
}

} // namespace vellicor
