/*
 * Finds the text for a string id, either through an installed provider or by binary search in the
 * built-in table. LoadStringRes decides between the two at each call, so a change of provider
 * takes effect from the next load on. The provider is shared by all threads under a mutex; the
 * table is constant and is read without a lock.
 */
#include "platform/StringTable.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

// Sorted by id.
constexpr StringEntry kBuiltinStrings[] = {
    {7, "是否取消当前打印任务！"},
    {8, "是否确定复位！"},
    {9, "未检测到介质!"},
    {11, "获取UV灯状态失败"},
    {12, "测料错误,没有返回值"},
    {13, "介质倾斜:"},
    {14, "介质宽度变化:"},
    {21, "检测到的介质数量与设定值不符！"},
    {23, "倾斜值超过预定值"},
    {24, "倾斜值在预定范围内"},
    {26, "设定的值超出了修正的范围!"},
    {28, "更换机型后请重新打开软件！"},
    {40, "配置文件丢失!"},
    {45, "原点打印"},
    {46, "色条"},
    {47, "跳白"},
    {48, "自动闪喷"},
    {132, "校准参数超长，保存失败！"},
    {141, "打印"},
    {142, "打印"},
    {143, "取消"},
    {144, "复位"},
    {148, "测试"},
    {149, "水平测试"},
    {150, "垂直检查"},
    {151, "双向测试"},
    {152, "步进测试"},
    {162, "导入校准参数失败：指定的参数文件无有效参数！"},
    {175, "暂停"},
    {176, "继续"},
    {192, "未联机"},
    {193, "就绪"},
    {194, "移动"},
    {195, "测料"},
    {196, "冲洗"},
    {197, "闪喷"},
    {198, "打印"},
    {199, "暂停"},
    {200, "功能无效!"},
    {209, "打印作业的宽度越界 ！"},
    {219, "喷孔状态"},
    {220, "喷头偏斜"},
    {221, "平台水平"},
    {222, "角度测试"},
    {263, "前压梁控制"},
    {264, "抬起"},
    {265, "落下"},
    {266, "设置"},
    {4096, "机器型号"},
    {4097, "系列"},
    {4098, "颜色"},
    {4099, "喷头数"},
    {4100, "喷头"},
    {4101, "墨滴"},
    {4102, "当前使用的机型"},
    {4103, "喷头序号"},
    {4104, "输出位"},
    {4105, "打印顺序"},
    {4106, "是否出墨"},
    {4107, "喷头层号"},
    {4108, "温度序号"},
    {4109, "电压序号"},
    {4110, "水平位置"},
    {4111, "纵向偏移"},
    {4112, "无蒙板"},
    {4113, "均匀蒙板"},
    {4114, "随机蒙板"},
    {4148, "为了保证测料结果的准确性,请确保介质整个幅宽上与测料传感器平齐的位置未曾打印过或者受到污损."},
    {4149, "介质原点小于最小打印原点!\n已将其修改为最小打印原点."},
    {4156, "只有在就绪状态下可以查询和设置参数!"},
    {4157, "参数设置有误，请重新输入！"},
    {4158, "参数设置成功!"},
    {4159, "设置失败,请重新设置!"},
    {4160, "补偿值应当在0-100mm之间"},
    {4161, "速度值应当在25-1400mm/s之间"},
    {4163, "平板"},
    {4164, "卷材"},
    {4165, "所选择的文件无法使用此种打印模式"},
    {4166, "维护"},
    {4167, "介质定位"},
    {4169, "PVC"},
    {4170, "Vinyl"},
    {4171, "保湿"},
    {4172, "自动保湿"},
    {4174, "工位1"},
    {4175, "工位2"},
    {4177, "设置的时间若小于3s则默认为3s，最长不得超过128s"},
    {4178, "如发现开灯过迟，则点击 -,反之点击+ "},
    {4179, "如发现关灯过迟，则点击 -,反之点击+ "},
    {4182, "光闸模式"},
    {4183, "LED模式"},
    {4188, "打印介质缺料"},
    {4189, "废液罐液位信号有效"},
    {4190, "打印介质缺料,是否进行打印?"},
    {4191, "废液罐液位信号有效,是否进行打印?"},
    {4192, "X防撞信号有效,是否进行复位?"},
    {4196, "门开关信号有效,是否进行打印?"},
    {4199, "支持设置多个间隔,用逗号隔开"},
    {4201, "跳白计算中"},
    {4205, "当前UV灯参数可能导致关灯位置过晚!"},
    {32918, "刮墨"},
    {41446, "UV灯闲置延时已到自动关闭UV灯！"},
    {57632, "删除被选对象\n删除"},
    {61713, "请输入一个数字。"},
    {62011, "保存成功"},
    {62012, "请设置预存方案名称"},
    {62303, "缺墨状态,是否仍进行打印?"},
    {62304, "设置名称"},
};

std::mutex& ProviderMutex() {
    static std::mutex mutex;
    return mutex;
}

StringProvider& Provider() {
    static StringProvider provider;
    return provider;
}

}  // namespace

std::span<const StringEntry> BuiltinStringTable() { return kBuiltinStrings; }

std::string BuiltinString(int id) {
    const auto table = BuiltinStringTable();
    // The search gives the first entry whose id is not below the wanted one, which needs the table
    // in ascending order. Id 10 lands on the entry of 11 and fails the id test, 62305 lands on the
    // end; both give an empty string.
    const auto it = std::lower_bound(table.begin(), table.end(), id,
                                     [](const StringEntry& e, int key) { return e.id < key; });
    if (it == table.end() || it->id != id) return std::string();
    return it->text;
}

std::string LoadStringRes(int id) {
    StringProvider provider;
    {
        std::lock_guard lock(ProviderMutex());
        // Copied under the lock but called after it: the provider may then load strings or install
        // another provider itself without a deadlock, and a replacement made on another thread
        // does not destroy the copy being called.
        provider = Provider();
    }
    // The provider's answer is final: an empty string from it does not fall back to the built-in
    // table.
    if (provider) return provider(id);
    return BuiltinString(id);
}

StringProvider SetStringProvider(StringProvider provider) {
    std::lock_guard lock(ProviderMutex());
    // The old provider is taken out and the new one put in under one lock, so no concurrent load
    // sees the moved-from slot in between.
    StringProvider previous = std::move(Provider());
    Provider() = std::move(provider);
    return previous;
}

}  // namespace platform
