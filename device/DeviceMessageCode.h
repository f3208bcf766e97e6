#pragma once

// The program's codes for the board's messages, as the message read of the
// board object returns them. The board status thread sets the reply events
// and moves the machine state by these codes. The board message each comes
// from is given after it.

enum DeviceMessageCode : int {
    MSG_NONE = 0,                  // nothing waited, or the message was dropped
    MSG_STOP = 1000,               // the status thread is to end
    MSG_NO_BOARD = 1001,           // the board is not connected
    MSG_INK_PARAM = 1362,          // 1362: ink parameter read
    MSG_INK_CLEAR = 1375,          // 1375: ink error cleared
    MSG_ALARM = 2003,              // 265: alarm record
    MSG_INPUTS = 2004,             // 270: input query answer
    MSG_VERSION = 2901,            // a board's firmware version (no board message decoded here)
    MSG_LAMP_STATUS_LEGACY = 5002, // the older board's lamp state (no board message decoded here)
    MSG_REPLY_268 = 268,           // 268
    MSG_ACCESSORY = 352,           // 352: accessory parameter answer
    MSG_REPLY_354 = 354,           // 354
    MSG_WAVE_SET = 385,            // 385: waveform set
    MSG_WAVE_QUERY = 387,          // 387 + 36 rows: waveform read back
    MSG_WAVE_FILE = 393,           // 393: waveform file record taken
    MSG_WAVE_FILE_READ = 395,      // 395 + 28 rows: waveform file read back
    MSG_XAAR_REPLY = 3209,         // 1161 (+ 4 rows): a Xaar 382 head's answer
    MSG_MOTOR_COUNTER = 3224,      // 838
    MSG_LIFT_POSITION = 3246,      // 769, axis 3
    MSG_HEAD_TEMP = 3544,          // 1285
    MSG_HEAD_VOLTAGE = 3547,       // 1282
    MSG_LAMP_STATUS = 3552,        // 1426
    MSG_FLASH_STARTED = 3555,      // 1809: the board flashes by itself
    MSG_HEIGHT_DETECTED = 3562,    // 1922
    MSG_MEDIA_COUNT = 3564,        // 1939
    MSG_MEDIA_RESULT = 3566,       // 1941
    MSG_MAIN_TANK_LEVELS = 3568,   // 1350
    MSG_MAINTENANCE_BEGIN = 3571,  // 1856
    MSG_MAINTENANCE_END = 3573,    // 1857
    MSG_PIN1_RAISED = 3575,        // 1936
    MSG_PIN1_RELEASED = 3577,      // 1937
    MSG_PURGE_STEP1_DONE = 3579,   // 1873
    MSG_PURGE_STEP2_DONE = 3581,   // 1875
    MSG_PURGE_STEP3_DONE = 3583,   // 1877
    MSG_PURGE_REPLY = 3589,        // 1908
    MSG_PIN2_RAISED = 3596,        // 1968
    MSG_PIN2_RELEASED = 3598,      // 1969
    MSG_TRAVEL_CHECKED = 3601,     // 771
    MSG_AXIS_VALUE = 3610,         // 774 (axis travel)
    MSG_COMPENSATION_SET = 3619,   // 777
    MSG_COMPENSATION = 3625,       // 779
    MSG_AXIS_RESET_X = 3640,       // 785, axes 0-4: 3640-3644
    MSG_AXIS_RESET_Y = 3641,
    MSG_AXIS_RESET_Z = 3642,
    MSG_AXIS_RESET_LIFT = 3643,
    MSG_AXIS_RESET_ROLLER = 3644,
    MSG_ROLLER_POSITION = 3650,     // 769, axis 4
    MSG_LAMP_REPLY = 3652,          // 1428
    MSG_AUX_LAMP_STATUS = 3655,     // 1431
    MSG_SUB_TANK_LEVELS = 3657,     // 1352
    MSG_SYSTEM_ALARMS = 3703,       // 261
    MSG_MOISTURIZE_STARTED = 3711,  // 1859
    MSG_MOISTURIZE_ENDED = 3713,    // 1861
    MSG_X_POSITION = 4005,          // 769, axis 0
    MSG_FLASH_STOPPED = 4007,       // 1813
    MSG_PRINTING = 4008,            // 921: printing again after a pause
    MSG_FEED_DONE = 4009,           // 923
    MSG_BOARD_READY = 4011,         // 257 from the main controller
    MSG_KEY_PAUSE = 4014,           // 262, key 2
    MSG_KEY_CONTINUE = 4015,        // 262, key 3
    MSG_MOVE_DONE = 4022,           // 789
    MSG_KEY_HEIGHT = 4023,          // 262, key 0x20 or 0xE0
    MSG_KEY_HEAD_CYCLE = 4024,      // 262, key 0x21
    MSG_JOB_END_ACK = 4030,         // 915
    MSG_PASS_DONE = 4031,           // 917: a pass was printed
    MSG_Y_POSITION = 4032,          // 769, axis 1
    MSG_START_KEY = 5005,           // 262, key 1 or 0xC1
    MSG_BEAM_POSITION = 5006,       // 769, axis 2
    MSG_PARAM_BLOCK = 5011,         // 1011: a parameter block read back
    MSG_BLOCK_WRITTEN = 5013,       // 1013: a parameter block written (status)
    MSG_PAUSE_ACK = 6542,           // 919
    MSG_MOTION_PARAM = 61792,       // 352 with bytes 5, 6 = 4, 22 and byte 9 = 0
    MSG_ACCESSORY_22 = 62241,       // 352 with bytes 5, 6 = 1 or 2, 22
};
