#pragma once

// The string ids of texts that several windows show alike (a refusal, a
// time-out); each window loads them with platform::LoadStringRes.

namespace platform::text {

constexpr int kDeleteSelected = 57632;    // "删除被选对象\n删除"
constexpr int kInvalidOperation = 62530;  // "无效操作！"
constexpr int kTimeOut = 62531;           // "超时！"
constexpr int kDetectError = 62532;       // "测高错误！"
constexpr int kInvalidName = 62533;       // "无效的名称！"
constexpr int kLayoutError = 62534;       // the task list's columns could not be laid out
constexpr int kOpenFileError = 62535;     // "打开文件错误：%1！"

}  // namespace platform::text
