#!/usr/bin/env python3
"""Writes the sample config tables, data/tables/<table>.tsv, and the random-name text
assets/Name. The data is small and consistent: every id a row names exists.
Run from anywhere: python3 tools/gendata/gendata.py"""

import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "data", "tables")

PROFS = {1: "剑客", 2: "猎手", 3: "法师"}
MAX_LEVEL = 100


def write(table, columns, rows):
    with open(os.path.join(OUT, table + ".tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(columns) + "\n")
        for row in rows:
            assert len(row) == len(columns), (table, row)
            f.write("\t".join(str(c) for c in row) + "\n")


# ---- skills: six scripted skills per profession. The warrior and the mage open with their
# first script as the normal attack; the hunter's first script (2001) is its summoned beast's
# attack, so the hunter shoots a plain arrow (no script) and learns 2002-2006.
SKILL_NAMES = {
    1: ["破军剑", "裂地击", "血影刃", "狂龙怒", "剑气纵横", "万剑归宗"],
    2: ["灵兽爪击", "穿云箭", "连珠箭", "召唤灵兽", "箭雨", "追魂箭"],
    3: ["灵火诀", "冰锥术", "雷霆万钧", "玄冰护盾", "法术回响", "天火燎原"],
}
NORMAL_ATTACK = {1: 1001, 2: 200, 3: 3001}
SKILL_LIMIT = [1, 5, 10, 20, 30, 40]


def skills():
    cols = ["Id", "ScriptId", "name", "Job", "LimitLevel", "icon", "skillPrefab", "skillAnimationTrigger",
            "spawnAtPlayer", "isChildren", "penetrate", "oneHitPerEnemy", "oneHitPerEnemyTime", "multipleHit",
            "repeatBullet", "SkillDistance", "manaCost", "castTime", "skillDelay", "coolDown", "description",
            "castEffect", "sendMsg", "whileAttack"]
    rows = []
    reach = {1: 2, 2: 8, 3: 7}
    move = {1: "MeleeFwd", 2: "Immobile", 3: "WalkFree"}
    rows.append([200, 0, "普通射击", 2, 1, "skill_200", "Attack_2", "Attack", 0, 0, 0, 0, 0, 1, 1, reach[2], 0, 300,
                 200, 999999, "射出一支普通的箭", "", "", move[2]])
    for job, names in SKILL_NAMES.items():
        for k, name in enumerate(names):
            sid = job * 1000 + k + 1
            rows.append([sid, sid, name, job, SKILL_LIMIT[k], f"skill_{sid}", f"Skill_{sid}", f"Skill{k + 1}",
                         1 if job != 2 else 0, 0, 1 if k == 4 else 0, 0, 0, 1 + (k % 3), 1 + (k == 4) * 2,
                         reach[job] + k, 0 if k == 0 else 10 + 8 * k, 400 + 100 * k, 300,
                         1000 if k == 0 else 3000 + 2000 * k, f"{name}的效果",
                         "", "", move[job]])
    write("Skill_Cfg", cols, rows)

    cols = ["Id", "name", "Level", "SkillID", "NeedItem"]
    rows = []
    rid = 1
    for job in PROFS:
        for k in range(6):
            sid = job * 1000 + k + 1
            for lv in range(1, 21):
                need = f"500003:{lv}" if lv < 10 else f"500003:{lv}|1002:{lv * 500}"
                rows.append([rid, f"{SKILL_NAMES[job][k]}{lv}级", lv, sid, need])
                rid += 1
    write("SkillLevelUpCfg", cols, rows)


def roles():
    cols = ["Id", "profession", "level", "exp", "name", "desc", "NSkillId", "skills", "ApproachDistance", "icon"]
    desc = {1: "近身搏杀,攻守兼备的剑道修士", 2: "百步穿杨,携灵兽作战的游侠", 3: "驭使五行,以真气伤敌的术士"}
    learn = {1: "1002,1003,1004,1005,1006", 2: "2002,2003,2004,2005,2006", 3: "3002,3003,3004,3005,3006"}
    dist = {1: 1.5, 2: 6, 3: 5}
    write("RoleCfg", cols, [[p, p, 1, 0, n, desc[p], NORMAL_ATTACK[p], learn[p], dist[p], f"role_{p}"]
                           for p, n in PROFS.items()])

    cols = ["Id", "profession", "level", "strenght", "agility", "intellect", "stamina", "hp", "mp", "minDmg",
            "maxDmg", "armor", "phyDef", "magDef", "critical", "hit", "dodge", "resilience", "recoverMp"]
    main = {1: (6, 3, 2, 5), 2: (3, 6, 2, 4), 3: (2, 3, 6, 4)}
    rows = []
    for p in PROFS:
        s, a, i, t = main[p]
        for lv in range(1, MAX_LEVEL + 1):
            rows.append([p * 1000 + lv, p, lv, 10 + s * lv, 10 + a * lv, 10 + i * lv, 10 + t * lv, 200 + 40 * lv,
                         100 + 15 * lv, 5 + 2 * lv, 10 + 4 * lv, 10 * lv, 5 * lv, 5 * lv, 2 * lv, 3 * lv, lv,
                         2 * lv, 5 + lv // 10])
    write("profLevelAttr", cols, rows)

    write("roleLevelExp", ["Id", "exp"],
          [[lv, int(100 * lv ** 2.2) + 50 * lv] for lv in range(1, MAX_LEVEL + 1)])

    cols = ["Id", "armor", "phyDef", "magDef", "critical", "resilience", "hit", "dodge", "avoidArmor",
            "phyDefPenetrate", "magDefPenetrate"]
    write("battleParameter", cols,
          [[lv, 200 * lv, 150 * lv, 150 * lv, 300 * lv + 255, 600 * lv + 510, 300 * lv + 255, 75 * lv + 63,
            100 * lv, 50 * lv, 50 * lv] for lv in range(1, MAX_LEVEL + 1)])

    cols = ["Id", "name", "icon", "type", "gain", "desc", "effectType", "actionTime", "visible"]
    buffs = [(1, "眩晕", 0, "无法行动", 2000), (2, "冻结", 0, "无法移动和攻击", 2000), (3, "流血", 0, "持续损失生命", 5000),
             (4, "魔法盾", 1, "吸收伤害", 10000), (5, "护甲", 1, "防御提升", 8000), (6, "减速", 0, "移动变慢", 3000),
             (7, "减攻击", 0, "攻击降低", 5000), (8, "减护甲", 0, "防御降低", 5000), (9, "召唤加强", 1, "灵兽攻击提升", 10000),
             (10, "法力值", 1, "真气上限提升", 10000), (11, "技能复制", 1, "技能可再次释放", 15000),
             (12, "剑气环绕", 1, "剑气伤害周围敌人", 8000), (100, "狂怒", 1, "伤害大增", 10000), (101, "击退", 0, "被击退", 500)]
    write("buff", cols, [[i, n, f"buff_{i}", i, g, d, i, t, 1 if i not in (101,) else 0] for i, n, g, d, t in buffs])


# ---- monsters: three per chapter map, one boss per map, one boss per challenge floor. One
# monster of each map casts one skill, the map bosses two and the floor guards three.
MAPS = 15
FLOORS = 18
MONSTER_NAMES = ["山魈", "赤狐", "石妖", "毒蛛", "骷髅兵", "狼妖", "树精", "蛇妖", "鬼火", "蝙蝠精", "熊怪", "水鬼", "火蜥",
                 "冰魄", "雷兽", "夜叉", "骨龙", "魔蝎", "血蝠", "黑熊精", "狐妖", "铁甲兽", "幽魂", "巨蟒", "花妖", "鹰妖",
                 "沙虫", "石像鬼", "阴兵", "魔狼", "赤蛟", "雪怪", "炎魔", "影刺", "尸王", "妖蛾", "噬魂兽", "地狱犬", "魔僧",
                 "邪灵", "刀魔", "血魔", "天狗", "鬼将", "魔龙"]
BOSS_NAMES = ["山君", "狐王", "石魔", "蛛后", "骷髅王", "狼王", "千年树妖", "蛇母", "鬼王", "蝠王", "熊罴王", "水君",
              "火蜥王", "冰魄仙", "雷神兽"]


def map_level(k):
    return 1 + (k - 1) * 7


def monster_skills(prof, count):
    """The first `count` skills a monster of profession `prof` casts: its profession's scripted skills
    from the second on (the hunter's first script is its beast's attack), "," between them."""
    return ",".join(str(prof * 1000 + k) for k in range(2, 2 + count))


def monster_row(mid, name, level, prof, boss, icon, skills=0):
    scale = 3 if boss else 1
    s = (4 + level * 2) * scale
    return [mid, 2000 + prof, level, name, icon, 10 + level * 4 * scale, 5 + level * 2 * scale,
            monster_skills(prof, skills), s, s, s, s,
            f"{(120 + level * 60) * scale * (4 if boss else 1)}.5", 50 + level * 5, 4 + level * 2 * scale,
            8 + level * 4 * scale, level * 6 * scale, level * 3 * scale, level * 3 * scale, level * scale,
            level * 2 * scale, level * scale, level * scale, 1, 1 if boss else 0]


def monsters():
    cols = ["Id", "profession", "level", "name", "icon", "dropExp", "dropCoin", "skills", "strenght", "agility",
            "intellect", "stamina", "hp", "mp", "minDmg", "maxDmg", "armor", "phyDef", "magDef", "critical", "hit",
            "dodge", "resilience", "recoverMp", "isBoss"]
    rows = []
    for k in range(1, MAPS + 1):
        for j in range(3):
            n = (k - 1) * 3 + j
            rows.append(monster_row(10001 + n, MONSTER_NAMES[n], map_level(k), 1 + n % 3, False, f"guai_{n % 12 + 1}",
                                    1 if j == k % 3 else 0))
    for k in range(1, MAPS + 1):
        rows.append(monster_row(19000 + k, BOSS_NAMES[k - 1], map_level(k) + 2, 1 + k % 3, True, f"boss_{k % 8 + 1}",
                                2))
    for f in range(1, FLOORS + 1):
        rows.append(monster_row(29000 + f, f"镇塔守卫{f}", 28 + f * 2, 1 + f % 3, True, f"boss_{f % 8 + 1}", 3))
    write("MonsterCfg", cols, rows)


# ---- equipment: ten parts, five qualities, five level tiers; main-hand weapons per profession
TIERS = [1, 25, 50, 75, 100]
TIER_NAMES = ["初阳", "青云", "玄冥", "紫微", "太虚"]
QUALITY_NAMES = ["", "精制", "稀世", "传说", "神话"]
PART_NAMES = {1: "头部", 2: "戒指", 3: "腰带", 4: "肩甲", 5: "武器", 6: "法器", 7: "护腿", 8: "鞋履", 9: "手套", 10: "项链"}
PART_ITEMS = {1: "盔", 2: "戒", 3: "腰带", 4: "肩甲", 6: "玉佩", 7: "护腿", 8: "靴", 9: "护手", 10: "项链"}
WEAPONS = {1: "剑", 2: "弓", 3: "杖"}
PART_ATTRS = {1: [106], 2: [108], 3: [101], 4: [105], 5: [103, 104], 6: [107], 7: [105], 8: [110], 9: [109],
              10: [101, 107]}
ATTR_BASE = {101: 60, 103: 4, 104: 8, 105: 8, 106: 6, 107: 6, 108: 5, 109: 5, 110: 2}


def equip_id(tier, part, prof, quality):
    return (tier + 1) * 10000 + part * 100 + prof * 10 + quality


def equip_pieces():
    """(id, tier index, part, profession, quality) of every piece, in file order."""
    pieces = []
    for t in range(len(TIERS)):
        for part in range(1, 11):
            for prof in ([1, 2, 3] if part == 5 else [0]):
                for q in range(1, 6):
                    pieces.append((equip_id(t, part, prof, q), t, part, prof, q))
    return pieces


BAPTIZE_BY_QUALITY = {1: "", 2: "1", 3: "1|2", 4: "1|2|4", 5: "1|2|3|4"}


def equipment():
    cols = ["Id", "group", "MaxAttition", "weight", "MaxNum", "ProLimit"]
    rows = []
    rid = 1
    for attr in (1, 2, 3, 4):
        rows.append([rid, 1, f"{attr}:+30", 10, 1, 0]); rid += 1
    for attr, limit in ((101, "+600"), (103, "+40"), (105, "+60"), (108, "+50"), (109, "+50"), (110, "+20"),
                        (2009, "+2.5%"), (1008, "+1.5%")):
        rows.append([rid, 2, f"{attr}:{limit}", 8, 1, 0]); rid += 1
    for job in PROFS:
        for k in range(2, 7):
            sid = job * 1000 + k
            if sid == 2001:
                continue
            rows.append([rid, 3, f"2015:{sid}-1", 2, 1, job]); rid += 1
    rows.append([rid, 4, "2016:10", 3, 1, 0]); rid += 1
    write("equipBaptizeCfg", cols, rows)

    cols = ["Id", "isDrop", "isOpen", "name", "icon", "partName", "part", "quality", "level", "suitId", "profession",
            "sellPrice", "smeltGain", "forgeSmeltNeed", "equipAttr", "attrRange", "star", "washCoinCost",
            "washStoneCost", "Baptize"]
    rows = []
    for eid, t, part, prof, q in equip_pieces():
        level = TIERS[t]
        base = WEAPONS[prof] if part == 5 else PART_ITEMS[part]
        name = f"{QUALITY_NAMES[q - 1]}{TIER_NAMES[t]}{base}"
        factor = (level + 10) * (1 + 0.3 * (q - 1))
        attrs = []
        for attr in PART_ATTRS[part]:
            lo = max(1, int(ATTR_BASE[attr] * factor / 10))
            attrs.append(f"{attr}_{lo}_{int(lo * 1.5) + 1}")
        points = max(1, level * q // 5 + q)
        rows.append([eid, 1, 1, name, f"zb_{part}_{q}", PART_NAMES[part], part, q, level, 0, prof,
                     10 + level * q * 2, q * (level // 5 + 1), q * (level // 5 + 1) * 10, ",".join(attrs),
                     f"{points},{points * 3}", 0, 100 * (t + 1), q, BAPTIZE_BY_QUALITY[q]])
    write("equipCfg", cols, rows)

    cols = ["Id", "Level", "SuccessRate", "FailAddRate", "NeedItem", "NeedCoin", "EnhaEffect1"]
    write("EquipEnhaCfg", cols, [[lv, lv, max(3000, 10000 - (lv - 1) * 500), 500, lv, lv * 1000, 5 + lv]
                                 for lv in range(1, 16)])


# ---- items, award groups and shops
ITEMS = [
    # id, name, itemType, levelLimit, price, DropLimit, containItem, icon, desc, quality, iNotShow
    (1001, "钻石", 0, 0, 0, "", "", "icon宝石", "珍贵的货币,可在商城购买道具", 5, 1),
    (1002, "灵石", 0, 0, 0, "", "", "icon灵气石", "常用货币,击败怪物获得", 2, 1),
    (1006, "熔炼值", 0, 0, 0, "", "", "icon熔炼", "熔炼装备获得,可用于锻造", 3, 1),
    (1011, "荣誉", 0, 0, 0, "", "", "icon荣誉", "竞技场中获得,可在荣誉商店兑换", 4, 1),
    (10003, "剑客转职令", 0, 20, 500, "", "", "item_zhuanzhi1", "使用后转职为剑客", 4, 0),
    (10004, "猎手转职令", 0, 20, 500, "", "", "item_zhuanzhi2", "使用后转职为猎手", 4, 0),
    (10005, "法师转职令", 0, 20, 500, "", "", "item_zhuanzhi3", "使用后转职为法师", 4, 0),
    (60001, "强化石", 0, 1, 20, "", "", "item_qianghua", "用于强化装备", 2, 0),
    (500001, "修为丹", 0, 1, 100, "1:5:5000|6:10:2000", "", "item_xiuwei", "使用后获得修为", 3, 0),
    (500002, "洗炼石", 0, 10, 50, "", "", "item_xilian", "用于洗炼装备", 3, 0),
    (500003, "技能书", 0, 1, 80, "", "", "item_jineng", "用于提升技能等级", 3, 0),
    (700001, "回春丹", 0, 1, 10, "", "", "item_hp", "战斗中生命过低时自动使用", 1, 0),
    (700002, "聚气丹", 0, 1, 10, "", "", "item_mp", "战斗中真气过低时自动使用", 1, 0),
    (800001, "青铜宝箱", 4, 1, 100, "", "3_60001_5_50,3_500002_2_30,3_700001_10_20", "box_1", "打开可获得强化材料", 2, 0),
    (800002, "白银宝箱", 8, 10, 300, "", "71001_0_1_60,4_{weapon}_1_40", "box_2", "打开可获得材料或武器", 3, 0),
    (800003, "黄金宝箱", 12, 30, 800, "", "3_500003_5_50,3_500002_5_50", "box_3", "打开可获得技能书或洗炼石", 4, 0),
]


def items():
    cols = ["Id", "name", "itemType", "levelLimit", "profLimit", "price", "DropLimit", "containItem", "icon", "desc",
            "quality", "iNotShow"]
    rows = []
    for iid, name, typ, lvl, price, limit, contain, icon, desc, q, hide in ITEMS:
        contain = contain.replace("{weapon}", str(equip_id(1, 5, 1, 3)))
        rows.append([iid, name, typ, lvl, 0, price, limit, contain, icon, desc, q, hide])
    write("itemCfg", cols, rows)


def tier_of(level):
    return max(t for t in range(len(TIERS)) if TIERS[t] <= level)


def award_groups():
    rows = []
    by_tier_quality = {}
    for eid, t, part, prof, q in equip_pieces():
        by_tier_quality.setdefault((t, q), []).append(eid)
    for k in range(1, MAPS + 1):
        t = tier_of(map_level(k))
        normal = [f"4_{eid}_1_{30 - 8 * q}" for q in (1, 2, 3) for eid in by_tier_quality[(t, q)]]
        rows.append([70000 + k, ",".join(normal)])
    rows.append([71001, "3_700001_1_40,3_700002_1_30,3_60001_2_20,3_500002_1_10"])
    for k in range(1, MAPS + 1):
        t = tier_of(map_level(k))
        boss = [f"4_{eid}_1_{12 - 2 * q}" for q in (3, 4, 5) for eid in by_tier_quality[(t, q)]]
        rows.append([72000 + k, ",".join(boss)])
    write("AwardGroupCfg", ["Id", "items"], rows)


def shops():
    cols = ["Id", "type", "discount", "Item", "currency", "Price", "Num"]
    rows = [
        [101, 2, 100, "700001:1", 1, 200, -1], [102, 2, 100, "700002:1", 1, 200, -1],
        [103, 2, 90, "60001:1", 1, 1000, 20], [104, 2, 100, "500003:1", 1, 3000, 10],
        [201, 3, 80, "500002:5", 2, 50, 10], [202, 3, 100, "800002:1", 2, 100, 5],
        [203, 3, 100, "800003:1", 2, 300, 2], [204, 3, 50, "60001:10", 2, 100, 3],
        [301, 4, 100, "10003:1", 3, 500, 1], [302, 4, 100, "10004:1", 3, 500, 1],
        [303, 4, 100, "10005:1", 3, 500, 1], [304, 4, 100, "500001:2", 3, 100, -1],
        # the premium shop (type 5), priced in gold
        [401, 5, 50, "800003:1", 2, 600, 1], [402, 5, 100, "500001:5", 2, 200, 3],
        [403, 5, 80, "60001:20", 2, 180, 5],
        # the potion shop (type 1), priced in coin
        [501, 1, 100, "700001:10", 1, 150, -1], [502, 1, 100, "700002:10", 1, 150, -1],
        [503, 1, 90, "700001:50", 1, 700, 5],
    ]
    write("shopCfg", cols, rows)


CHAPTER_MAPS = ["青石村", "落霞坡", "幽林古道", "黑风寨", "断魂崖", "碧波湖", "赤炎谷", "寒冰洞", "万妖林", "枯骨荒原",
                "天雷峰", "九幽魔窟", "星落城", "浮空仙岛", "太虚幻境"]


def boss_drops2(k):
    """A chapter map's second boss drop list: a chest and refine stones on every fourth map, and the
    texts that mean no list ("0", "none", empty) on the others."""
    if k % 4 == 0:
        return f"3_800001_1_5000,3_500002_{1 + k // 4}_10000"
    return {1: "", 2: "0", 3: "none"}[k % 4]


def floor_second_drops(f):
    """A challenge floor's further drop list: skill books on every third floor, "none" or empty on the
    others."""
    if f % 3 == 0:
        return f"3_500003_{1 + f // 6}_5000"
    return "none" if f % 3 == 1 else ""


def maps():
    cols = ["Id", "name", "icon", "nextMapId", "bossShuaXinCount", "bossId", "monsterIds", "countWeight", "dropItems",
            "dropItems2", "bossDropItems", "bossDropItems2", "firstDropItems", "secondDropItems", "maxBattleLevel",
            "LevelRange", "dropRate", "maxFightTimes", "coinDrop", "expDrop", "recommendLevel", "mapGroup",
            "limitPower", "limitLevel", "dependMap", "TiaoZanChenshu"]
    rows = []
    for k in range(1, MAPS + 1):
        mid = 1000 + k
        level = map_level(k)
        monsters = ",".join(f"{10001 + (k - 1) * 3 + j}_{40 - 10 * j}" for j in range(3))
        rows.append([mid, CHAPTER_MAPS[k - 1], f"map_{(k - 1) // 5 + 1}", mid + 1 if k < MAPS else 0, 20, 19000 + k,
                     monsters, "1_60,2_30,3_10", f"{70000 + k}_0_1_2000,1_1002_{10 + level * 2}_10000",
                     "71001_0_1_3000", f"{72000 + k}_0_1_10000,1_1002_{100 + level * 20}_10000", boss_drops2(k), "",
                     "",
                     level + 10, f"{level}-{level + 6}", 2000, 0, 10 + level * 2, 20 + level * 4, level,
                     0, (k - 1) * 800, 0, mid - 1 if k > 1 else 0, 0])
    for group in PROFS:
        for f in range(1, FLOORS + 1):
            fid = 5000 + group * 100 + f
            limit = 30 if f <= 9 else 40
            rows.append([fid, f"{PROFS[group]}试炼{f}层", f"tiaozhan_{group}", 0, 0, 29000 + f,
                         f"{29000 + f}_100", "", f"1_1002_{500 + f * 100}_10000", "3_60001_2_10000", "", "",
                         f"1_1001_{20 + f * 5}_10000,3_500002_{1 + f // 3}_10000", floor_second_drops(f), 0, "", 0, 1,
                         0, 0, limit, group, 2000 + f * 600, limit, fid - 1 if f > 1 else 0, f])
    write("map", cols, rows)


def small_tables():
    helps = [(1, "强化", "强化装备部位可提升该部位属性,强化失败会提高下次成功率。"),
             (2, "洗炼", "洗炼可随机改变装备的附加属性,[color=#ff0000]高品质[/color]装备拥有更多洗炼条目。"),
             (3, "熔炼", "熔炼多余装备获得熔炼值,熔炼值可用于锻造装备。"),
             (4, "挑战", "每日可挑战试炼塔,首次通关获得丰厚奖励,之后可扫荡。"),
             (5, "竞技场", "与其他修士切磋,胜利获得荣誉。"),
             (6, "技能", "消耗技能书提升技能等级,技能等级越高效果越强。"),
             (7, "背包", "背包已满时新获得的装备将自动熔炼。"),
             (8, "离线收益", "离线期间角色仍会自动战斗,最多累积24小时收益。")]
    write("helpCfg", ["Id", "title", "content"], helps)
    words = ["管理员", "客服", "系统", "官方", "GM", "傻瓜", "笨蛋", "混蛋", "垃圾", "外挂", "代练", "赌博", "色情",
             "毒品", "枪支", "fuck", "shit", "admin", "操你", "去死"]
    write("BadwordCfg", ["Id", "content"], [[i + 1, w] for i, w in enumerate(words)])
    missions = [(1, "初入江湖", "角色达到10级", 6, 10, 0, 2, "1_1001_50"),
                (2, "小有所成", "角色达到30级", 6, 30, 1, 3, "1_1001_100"),
                (3, "名动一方", "角色达到60级", 6, 60, 2, 0, "1_1001_200"),
                (4, "首领克星", "击败10个首领", 5, 10, 0, 5, "3_60001_10"),
                (5, "首领猎手", "击败50个首领", 5, 50, 4, 0, "3_500002_10"),
                (6, "首次充值", "完成首次充值", 1, 1, 0, 0, "3_800003_1")]
    write("mission", ["Id", "icon", "name", "desc", "type", "limit", "beforeId", "laterId", "bonus"],
          [[i, f"mission_{t}", n, d, t, lim, b, l, bonus] for i, n, d, t, lim, b, l, bonus in missions])
    write("vipPrivilegeCfg", ["Id", "needRechargeGold", "shopItemCount", "buyCoinTimes", "buyFastFightTimes",
                              "bossBattleTimes", "buyBossBattleTimes", "killBossExtAward", "mercenaryMaxFoster",
                              "eliteMapTimes", "buyEliteMapTimes", "starStoneTimes"],
          [[v, v * v * 100, 6 + v // 2, 3 + v, 2 + v, 3 + v // 3, v, f"1_1002_{v * 100}" if v else "", 1 + v // 4,
            3 + v // 3, v // 2, v] for v in range(0, 11)])
    write("vipWelfareCfg", ["Id", "awardStr", "ratioExp", "ratioCoin"],
          [[v, f"1_1001_{v * 20}" if v else "", round(1 + v * 0.05, 2), round(1 + v * 0.1, 2)] for v in range(0, 11)])


FIRST = ["李", "王", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙", "胡", "朱", "高", "林", "何", "郭",
         "马", "罗", "慕容", "欧阳", "上官", "司马", "南宫", "东方", "独孤", "令狐", "诸葛", "轩辕"]
SECOND = ["逍遥", "无忌", "青云", "长风", "子墨", "若水", "惊鸿", "凌霄", "书白", "清歌", "天行", "紫萱", "月华", "星河",
          "云裳", "剑心", "问道", "寒烟", "飞雪", "晓梦", "玄机", "听雨", "流光", "千秋", "静姝", "北辰", "牧之", "沐风",
          "南星", "墨染", "霜华", "怀瑾", "灵犀", "浩然", "语嫣", "昭阳", "映雪", "夜白", "拂衣", "归尘"]


def name_resource():
    lines = []
    for i, first in enumerate(FIRST):
        a = SECOND[(2 * i) % len(SECOND)]
        b = SECOND[(2 * i + 1) % len(SECOND)]
        lines.append(f"{first},{a},{b}")
    with open(os.path.join(ROOT, "assets", "Name"), "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(lines))


def main():
    os.makedirs(OUT, exist_ok=True)
    skills()
    roles()
    monsters()
    equipment()
    items()
    award_groups()
    shops()
    maps()
    small_tables()
    name_resource()


if __name__ == "__main__":
    main()
