/*
 * Finds a text by its string id: Text asks the platform's string resources first and falls back to
 * Own, a binary search in the fixed table kTexts. Nothing here changes at run time.
 */
#include "tasks/TaskTexts.h"

#include <algorithm>
#include <iterator>

#include "platform/StringTable.h"

namespace TaskTexts {
namespace {

struct Entry {
    int id;
    const char* text;
};

// Sorted by id.
constexpr Entry kTexts[] = {
    {10, "任务保存出错！"},
    {18, "水平份数"},
    {19, "镜像模式"},
    {20, "文件长度错误"},
    {29, "机器是否断电？\n是：机器断电、防撞保护启动\n否：计算机断电、USB线脱落、取消打印"},
    {136, "缓冲区大小不能被线程数整除"},
    {139, "打开Rip文件错误"},
    {140, "Rip文件头错误"},
    {157, "任务名"},
    {158, "状态"},
    {159, "颜色"},
    {160, "打印方式"},
    {163, "尺寸(毫米)"},
    {164, "装载打印任务错误"},
    {165, "PASS"},
    {168, "方向"},
    {171, "预计剩余时间"},
    {173, "竖直份数"},
    {186, "速度"},
    {187, "就绪"},
    {188, "打印"},
    {189, "挂起"},
    {200, "功能无效!"},
    {204, "请先选择一个打印作业 ！"},
    {224, "文件分辨率"},
    {4120, "无镜像"},
    {4121, "水平镜像"},
    {4173, "灰度"},
    {4193, "主墨罐缺墨"},
    {33000, "插值打印"},
    {62031, "已打印"},
    {62302, "缺墨，已暂停打印"},
};

std::string Own(int id) {
    // lower_bound gives the first id not below the one sought, so the table must stay sorted. An
    // id of 30 lands on 136, and the test of the id then turns it into an empty text.
    const auto* it = std::lower_bound(std::begin(kTexts), std::end(kTexts), id,
                                      [](const Entry& e, int key) { return e.id < key; });
    return it != std::end(kTexts) && it->id == id ? it->text : std::string();
}

}  // namespace

std::string Text(int id) {
    std::string text = platform::LoadStringRes(id);
    // An id found in neither place gives an empty string.
    return text.empty() ? Own(id) : text;
}

}  // namespace TaskTexts
