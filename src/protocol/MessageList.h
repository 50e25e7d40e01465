/*
 * Holds rows as macros that take another macro X and apply it once to each row, so one list can
 * yield enumerators, tables or names. The user defines X, expands the list and undefines X, as
 * MessageIds.h does with the id lists and ResultCode.h with the codes. X gets its columns as bare
 * tokens and may ignore some: the enumerations use only name and id. Comments between rows must be
 * block comments, because the backslashes join the rows into one line and a // would swallow the
 * rest. Message ids and result codes are separate number spaces: 0x65000001 is both
 * EVENT_MLS_VALIDATE_NAME_AND_PASSWORD and UserNameNotExists.
 */
#pragma once
// The protocol's vocabulary, written once: every message id with its name, kind, server
// and reply parser, every older name of an id that has a name in force, and every result
// code. The enumerations, the catalogue and the server's tables are expanded from these
// lists, so a number is never written a second time.
//
// ARPG_GAME_MESSAGES and ARPG_NET_MESSAGES give X(name, id, kind, server, parser):
//   kind    Request        the client sends a request; the server answers with an acknowledgement
//           Message        the client sends a one-way message
//           ServerMessage  the server sends it without being asked
//           Unused         named by the vocabulary; the client neither sends nor reads it
//   server  Login, Game or LoginOrGame: the connection it travels on
//   parser  None       no reply parser: a reply of this id is dropped
//           Registered the network hub registers its parser when it wakes
//           Pending    the protocol has a parser; it lands with the code that reads the reply
// ARPG_NET_ALIASES gives X(name, in-force name): an older net name for a number whose
// game name is the one in force.

// clang-format off
#define ARPG_GAME_MESSAGES(X)                                                  \
    X(EVENT_MGS_VALIDATE_LOGIN_TOKEN, 10000, Request, Game, Registered)        \
    X(onEquipDressRole, 20001, Request, Game, Registered)                      \
    X(onEquipXiLianStart, 60007, Request, Game, Registered)                    \
    X(onEquipXiLianSave, 60008, Request, Game, Registered)                     \
    X(EVENT_MGS_RANK_LIST, 80001, Request, Game, Registered)                   \
    X(EVENT_MGS_PVP_LIST, 80004, Request, Game, Registered)                    \
    X(GetPVPBattleListRequest, 91001, Request, Game, Registered)               \
    X(StartPVPBattleRequest, 91002, Request, Game, Registered)                 \
    X(EndPVPBattleRequest, 91003, Request, Game, Registered)                   \
    X(EnterMap, 100001, Request, Game, Registered)                             \
    X(SpawnMonster, 100002, Message, Game, None)                               \
    X(KillMonster, 100003, Unused, Game, None)                                 \
    X(TiaoZanStart, 100004, Request, Game, Registered)                         \
    X(TiaoZanEnd, 100005, Request, Game, Registered)                           \
    X(TiaoZanSaoDang, 100006, Request, Game, Registered)                       \
    X(onEquipBagExtend, 100010, Request, Game, Registered)                     \
    X(onEquipStorageExtend, 100011, Request, Game, Registered)                 \
    X(EVENT_MGS_READ_MAIL2, 100012, Request, Game, Registered)                 \
    X(onEquipSell, 100013, Request, Game, Registered)                          \
    X(OnEquipStorage, 100018, Request, Game, Registered)                       \
    X(OnEquipLock, 100019, Request, Game, Registered)                          \
    X(OnEquipBaptize, 100021, Request, Game, Registered)                       \
    X(onEquipEnhance, 100022, Request, Game, Registered)                       \
    X(BuyItem, 100023, Request, Game, Registered)                              \
    X(ADEnd, 100024, Request, Game, Registered)                                \
    X(UseGift, 100025, Request, Game, Registered)                              \
    X(ChangeName, 100026, Request, Game, Registered)                           \
    X(GetShopBuyInfo, 100027, Request, Game, Registered)                       \
    X(LeaveTime2Reward, 100028, Request, Game, Registered)                     \
    X(SystemSetting, 100029, Message, Game, None)                              \
    X(UseItem, 100030, Request, Game, Registered)                              \
    X(AutoUseItem, 100031, Request, Game, Registered)                          \
    X(SyncDateTimeRequest, 100032, Request, Game, Registered)                  \
    X(SyncDateTimeMsg, 100033, Message, Game, None)                            \
    /* answered by a message of the same id */                                 \
    X(GetMailList, 100034, Message, Game, Registered)                          \
    X(ChangeJob, 100035, Request, Game, Registered)                            \
    X(RongLian, 100036, Request, Game, Registered)                             \
    X(RongLianCreate, 100037, Request, Game, Registered)                       \
    X(RongLianInfo, 100038, Request, Game, Registered)                         \
    X(RongLianRefresh, 100039, Request, Game, Registered)                      \
    /* answered by a message of the same id */                                 \
    X(KillMonsterMsg, 100040, Message, Game, Registered)                       \
    X(RefreshfEquipSellRate, 3000001, Request, Game, Registered)               \
    X(SkillUp, 3000002, Request, Game, Registered)                             \
    X(EVENT_MGS_GET_TRIBE_BY_TRIBEID, 0x64000003, Unused, Game, None)          \
    X(EVENT_MGS_GET_MAIL_LIST, 0x640000B6, Unused, Game, None)

// A number belongs here only when no ARPG_GAME_MESSAGES row has it; an older name for a game
// number goes in ARPG_NET_ALIASES. The compiler accepts two enumerators with one value, so a
// repeated id raises no error in the enumeration. Near-identical names can differ in number and
// use: EVENT_MLS_VALIDATE_PHONEIDENTIFIER2 is id 1 and a Request, while
// EVENT_MLS_VALIDATE_PHONEIDENTIFIER is 0x65000002 and Unused. A Request may still have parser
// None, as GetVersionEntites does. EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST is the one LoginOrGame
// row, so code that sorts by server must handle that third value.
#define ARPG_NET_MESSAGES(X)                                                               \
    /* The store-user login is id 1; the rest of the login server counts from 0x65000000. */ \
    X(EVENT_MLS_VALIDATE_PHONEIDENTIFIER2, 1, Request, Login, Registered)                  \
    X(EVENT_MLS_SEND_GAMESERVER_SHUTDOWN, 0x64FFFFFF, Unused, Login, None)                 \
    X(EVENT_MLS_SEND_GAMESERVER_INFO, 0x65000000, Unused, Login, None)                     \
    X(EVENT_MLS_VALIDATE_NAME_AND_PASSWORD, 0x65000001, Request, Login, Registered)        \
    X(EVENT_MLS_VALIDATE_PHONEIDENTIFIER, 0x65000002, Unused, Login, None)                 \
    X(EVENT_MLS_UPDATE_NAME_AND_PASSWOR, 0x65000003, Request, Login, Registered)           \
    X(EVENT_MLS_VALIDATE_ISEXISTS_ACCOUNT, 0x65000004, Unused, Login, None)                \
    X(EVENT_MLS_CREATE_ACCOUNT, 0x65000005, Request, Login, Registered)                    \
    X(EVENT_MLS_VALIDATE_SDKNAME_AND_SDKUID, 0x65000006, Request, Login, None)             \
    X(EVENT_MLS_GET_CURRENT_VERSION, 0x65000007, Unused, Login, None)                      \
    X(GetVersionEntites, 0x65000008, Request, Login, None)                                 \
    X(EVENT_MLS_CREATE_RANDOM_ACCOUNT, 0x65000009, Request, Login, Registered)             \
    X(EVENT_MLS_BIND_DEVICE_WITH_UID, 0x6500000A, Request, Login, Registered)              \
    X(EVENT_MLS_CHECK_SDK_ACCOUNT, 0x6500000B, Unused, Login, None)                        \
    X(EVENT_MLS_CHANGE_SDK_ACCOUNT, 0x6500000C, Request, Login, Registered)                \
    X(EVENT_MLS_GET_SERVERLIST_BY_TOKEN, 0x65000022, Request, Login, None)                 \
    X(EVENT_MLS_SEND_PAYPARAM_TOGAMESERVER, 0x65000023, Unused, Login, None)               \
    X(EVENT_MLS_REMOVE_CLIENTTOKEN, 0x65000024, Unused, Login, None)                       \
    X(EVENT_MLS_GET_SERVERLIST, 0x65000025, ServerMessage, Login, Registered)              \
    X(EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST, 0x65000036, Request, LoginOrGame, Registered)  \
    /* Connection control of the game server. */                                          \
    X(EVENT_MGS_CREATE_TRIBE, 0x64000002, Request, Game, Registered)                       \
    X(EVENT_MGS_SEND_CLIENTOFFLINE, 0x640000A7, ServerMessage, Game, Registered)           \
    X(EVENT_MGS_OFFLINE_CLIENTSEND_TO_GAMESERVEROFFLINE, 0x640000A8, Message, Game, None)  \
    X(EVENT_MGS_CLIENT_ON_PAUSE, 0x640000B4, Message, Game, None)                          \
    X(EVENT_MGS_GET_COMBAT_RELAY_DATAS, 0x640000B5, Unused, Game, None)                    \
    /* Older game ids. */                                                                  \
    X(EVENT_MGS_DEAD_LIST, 80002, Unused, Game, None)                                      \
    X(EVENT_MGS_KILL_LIST, 80003, Unused, Game, None)                                      \
    X(EVENT_MGS_PVP_LIST2, 80006, Unused, Game, None)                                      \
    X(ArenaBuyTimesRequest, 91004, Unused, Game, None)                                     \
    X(GetPVPBattleListRequest2, 91021, Unused, Game, None)                                 \
    X(StartPVPBattleRequest2, 91022, Unused, Game, None)                                   \
    X(EndPVPBattleRequest2, 91023, Unused, Game, None)                                     \
    X(ArenaBuyTimesRequest2, 91024, Unused, Game, None)                                    \
    X(BuyBossFightTimes, 100041, Unused, Game, None)                                       \
    X(GoToMapBoss2, 100042, Unused, Game, None)                                            \
    X(BuyBossFightTimes2, 100043, Unused, Game, None)                                      \
    X(VipWelfareGetInfo, 110004, Unused, Game, None)                                       \
    X(VipWelfareGetAward, 110005, Unused, Game, None)                                      \
    X(MissionGetInfo, 110006, Unused, Game, None)                                          \
    X(MissionGetAward, 110007, Unused, Game, None)                                         \
    X(addEliteMapPassInfo, 200001, Unused, Game, None)                                     \
    X(getEliteMapPassInfo, 200002, Unused, Game, None)                                     \
    X(onBuyEliteMapFightTimes, 200003, Unused, Game, None)                                 \
    X(StartEliteMap, 200004, Unused, Game, None)                                           \
    X(onBuyEliteMapFightTimes2, 200005, Unused, Game, None)                                \
    X(onBuyChiBangMapFightTimes, 200007, Unused, Game, None)                               \
    X(EndChiBangMap, 200008, Unused, Game, None)                                           \
    X(onBuyChiBangMapFightTimes2, 200009, Unused, Game, None)

// The second column is an enumerator of GameProtocol, not a number, so MessageIds.h must expand
// the game list first, and a misspelt name fails to compile. GoToMap, for example, becomes
// GameProtocol::RongLian, which is 100036. When a game id changes, its alias follows. An alias has
// no kind, server or parser of its own; those stand in the row of the name in force. The old name
// says nothing about the present message: openTreasure has the number of SystemSetting, 100029.
// EVENT_MGS_GET_MAIL_LIST can stand in both columns because the two enumerations are scoped.
#define ARPG_NET_ALIASES(X)                                  \
    X(EVENT_MGS_VALIDATE_LOGIN_TOKEN3, EnterMap)             \
    X(EVENT_MGS_deliverPveAward, KillMonster)                \
    X(EVENT_MGS_AD_END2, TiaoZanStart)                       \
    X(setCurBattleMap, TiaoZanEnd)                           \
    X(Gem4To1, UseGift)                                      \
    X(GemLvUp, ChangeName)                                   \
    X(GemPacket, GetShopBuyInfo)                             \
    X(openTreasure, SystemSetting)                           \
    X(EquipPunch, UseItem)                                   \
    X(EquipStoneUndress, AutoUseItem)                        \
    X(EquipStoneDress, SyncDateTimeRequest)                  \
    X(GoToMap, RongLian)                                     \
    X(GoToMap2, RongLianRefresh)                             \
    X(GoToMapBoss, KillMonsterMsg)                           \
    X(EVENT_MGS_GET_MAIL_LIST, EVENT_MGS_GET_MAIL_LIST)

// X(name, code): the result codes an acknowledgement can carry (header offset 24).
#define ARPG_RESULT_CODES(X)                            \
    /* Login server. */                                 \
    X(UserNotExists, 0x64FFFFFF)                        \
    X(UserNameExists, 0x65000000)                       \
    X(UserNameNotExists, 0x65000001)                    \
    X(PasswordNotRight, 0x65000002)                     \
    X(PhoneIdentifierNotExists, 0x65000003)             \
    X(AccountNotGM, 0x65000004)                         \
    X(CDKeyExists, 0x65000005)                          \
    X(CDKeyExpired, 0x65000006)                         \
    X(UsedSameTypeCDKey, 0x65000007)                    \
    X(PayMD5NotValid, 0x65000008)                       \
    X(PayOrderSaveToDBError, 0x65000009)                \
    X(CanNotFinishPurchaseByCode, 0x6500000A)           \
    X(PayOrderCanNotSendToGameServer, 0x6500000B)       \
    X(PayOrderAmountError, 0x6500000C)                  \
    /* Game server. */                                  \
    X(OnlineUserNotExists, 0x64000001)                  \
    X(UserTribeExists, 0x64000002)                      \
    X(NotExistsTribe, 0x64000003)                       \
    X(NotExistsBuilding, 0x64000004)                    \
    X(NotExistsBuildingInst, 0x64000005)                \
    X(NotExistsBuildingType, 0x64000006)                \
    X(TribeGradeNotStandard, 0x64000007)                \
    X(TribeNotExistsBuildingID, 0x64000008)             \
    X(MoneyOrDiamondNotEnough, 0x64000009)              \
    X(ResourceNumNotEnough, 0x6400000A)                 \
    X(NotSameTribe, 0x6400000B)                         \
    X(NotExistsRoleInst, 0x6400000C)                    \
    X(NotExistsRoleID, 0x6400000D)                      \
    X(NotExistsBuildingUpGrade, 0x6400000E)             \
    X(NotExistsEquip, 0x6400000F)                       \
    X(NotExistsEquipInst, 0x64000010)                   \
    X(NotExistsEquipUpGrade, 0x64000011)                \
    X(RoleInstGradeNotEnough, 0x64000012)               \
    X(BuildingInstGradeNotEnouth, 0x64000013)           \
    X(RolePointNotEnough, 0x64000014)                   \
    X(NotExistsAttriType, 0x64000015)                   \
    X(NotExistsHorse, 0x64000016)                       \
    X(NotExistsHorseInst, 0x64000017)                   \
    X(ExistsFollowTribe, 0x64000018)                    \
    X(GPNotEnough, 0x64000019)                          \
    X(CPNotEnough, 0x6400001A)                          \
    X(StarsReward, 0x6400001B)                          \
    X(RoleReward, 0x6400001C)                           \
    X(NoReward, 0x6400001D)                             \
    X(NotExistsFarmInst, 0x6400001F)                    \
    X(NotExistsCombatInst, 0x64000020)                  \
    X(NotExistsActionInst, 0x64000021)                  \
    X(NotExistsTaskInst, 0x64000022)                    \
    X(NotExistsMISSIONInst, 0x64000023)                 \
    X(NotExistsOrderInst, 0x64000024)                   \
    X(NotExistsMemoInst, 0x64000025)                    \
    X(NotExistsBoxInst, 0x64000026)                     \
    X(NotExistsIslandInst, 0x64000027)                  \
    X(ExistsUesrPayOrderID, 0x64000028)                 \
    X(NotExistsGiftcard, 0x64000029)                    \
    X(CreateGiftcardFailed, 0x6400002A)                 \
    X(NotExistsMail, 0x6400002C)                        \
    X(NotExistsActivity, 0x6400002D)
// clang-format on
