#pragma once

// Board command codes the main frame sends that the board interface's list
// leaves unnamed, and the string ids of the main frame's texts.

enum ShellCommandCode : int {
    CMD_HEAD_CYCLE = 1913,
    CMD_BOARD_SETUP = 2902,  // (3, 1, 0, 0, 0) and the output width (2, 0 or 1, 0, 0, 0)
    CMD_SCRAPE_MODE_A = 3102,
    CMD_SCRAPE_MODE_B = 3103,
    CMD_SCRAPE_INTERVAL = 3104,
    CMD_INIT_REQUEST = 3105,
    CMD_SCRAPE_INK_PRESS = 3106,
    CMD_MOTION_DETECT_END = 3321,
    CMD_QUERY_MAIN_INK = 3567,
    CMD_PURGE_STEP2 = 3580,
    CMD_PURGE_STOP = 3582,
    CMD_MEDIA_TYPE = 3600,
    CMD_QUERY_SUB_INK = 3656,
    CMD_QUERY_SYSTEM_ALARM = 3702,
};

enum ShellString : int {
    kStrLampStatusFailed = 11,     // 获取UV灯状态失败
    kStrMediaOut = 4188,           // 打印介质缺料
    kStrWasteTank = 4189,          // 废液罐液位信号有效
    kStrMediaOutQuestion = 4190,   // 打印介质缺料,是否进行打印?
    kStrWasteTankQuestion = 4191,  // 废液罐液位信号有效,是否进行打印?
    kStrCollisionQuestion = 4192,  // X防撞信号有效,是否进行复位?
    kStrDoorQuestion = 4196,       // 门开关信号有效,是否进行打印?
    kStrUvIdleOff = 41446,         // UV灯闲置延时已到自动关闭UV灯！
};
