// Written by quillmor-web-design from the Qt windows.
export default {
    "attackWindow": {
        "snzOption": {
            "attackWindow-admiralLevelBox": "0",
            "attackWindow-shipCountCaption": "Кол-во СНЗ:",
            "attackWindow-weaponsTechBox": "0"
        },
        "texts": {
            "attackWindow-admiralLevelBox": "1",
            "attackWindow-admiralLevelCaption": "Ур. Адмирала:",
            "attackWindow-computeButton": "Посчитать",
            "attackWindow-experienceBox": "1",
            "attackWindow-experienceCaption": "Боевой опыт:",
            "attackWindow-shipCountBox": "1",
            "attackWindow-shipCountCaption": "Кол-во СНЗ:",
            "attackWindow-snzCaption": "Рассчет СНЗ",
            "attackWindow-tosCaption": "Рассчет тосов",
            "attackWindow-totalAttackBox": "800000",
            "attackWindow-totalAttackCaption": "Суммарная атака:",
            "attackWindow-weaponsTechBox": "1",
            "attackWindow-weaponsTechCaption": "Оружейная техн.:"
        },
        "title": "Атака СНЗ",
        "tosOption": {
            "attackWindow-admiralLevelBox": "0",
            "attackWindow-shipCountCaption": "кол-во мамок:",
            "attackWindow-weaponsTechBox": "6"
        }
    },
    "mainWindow": {
        "moonOption": {
            "diameterCaption": "Диаметр Луны:",
            "lossChanceCaption": "Шанс гибели ЗС:",
            "shipCountCaption": "Количество ЗС:"
        },
        "planetOption": {
            "diameterCaption": "Диаметр Планеты:",
            "lossChanceCaption": "Шанс гибели СНЗ:",
            "shipCountCaption": "Суммарная атака СНЗ:"
        },
        "texts": {
            "calculateButton": "Рассчет",
            "creditCaption": "By Varnek",
            "destructionChanceBox": "0",
            "destructionChanceCaption": "Шанс уничтожения(%):",
            "diameterBox": "0",
            "diameterCaption": "Диаметр Луны:",
            "exitButton": "ВЫХОД",
            "infoButton": "Инфо",
            "lossChanceBox": "0",
            "lossChanceCaption": "Шанс потери ЗС(%):",
            "moonCaption": "Лунное уничтожение",
            "openAttackWindowButton": "Посчитать",
            "planButton": "План атаки",
            "planetCaption": "Планетарное уничтожение",
            "shipCountBox": "0",
            "shipCountCaption": "Количество ЗС:",
            "titleCaption": "Brenholt Moon and Planet Quillmor"
        },
        "title": "Brenholt Quillmor by Varnek"
    },
    "messages": {
        "emptyField": "Поле «{caption}»: пусто.",
        "errors": {
            "DivisionByZero": "Деление на ноль.",
            "InvalidArgument": "Недопустимый аргумент.",
            "Overflow": "Переполнение.",
            "TypeMismatch": "Несоответствие типа."
        },
        "field": "Поле «{caption}»: «{text}».",
        "information": "Данный симулятор рассчитывает шанс уничтожения планеты или луны, а также сколько надо ЗС для уничтожения луны.\r\rДля рассчета шанса уничтожения планеты\\луны укажите диаметр планеты\\луны, количество ЗС\\суммарную атаку СНЗ и нажмите РАССЧЕТ.\rНапример, диаметр:8500, количество ЗС:151. Симулятор выведет шанс уничтожения и шанс потери уничтожителей.\r\rДля рассчета количества ЗС, укажите диаметр луны и требуемый шанс уничтожения. В поле КОЛИЧЕСТВО ЗС должно стоять 0. \r\rТакже, если необходимо, можно подсчитать суммарную атаку СНЗ. Для этого для планетарного уничтожения нажмите кнопку ПОСЧИТАТЬ, в открывшемся окне введите данные. При рассчете шанса получившаяся суммарная атака автоматически вставится в нужное поле.\r\rВНИМАНИЕ! Все числа должны быть целыми!\r\rПо всем вопросам, ошибкам, предложениям обращайтесь к Varnek =)",
        "title": "Quillmor"
    },
    "presses": {
        "calculateButton": {
            "answers": [
                "shipCountBox",
                "destructionChanceBox",
                "lossChanceBox",
                "shipCountCaption"
            ],
            "reads": [
                "diameterBox",
                "shipCountBox",
                "destructionChanceBox",
                "lossChanceBox",
                "shipCountCaption"
            ]
        }
    }
};
