#!/usr/bin/env python3
# Writes the localization package's data: the app's languages and word numbers (assets/localize/app.json)
# and one text table per language (assets/localize/<Language>.json), from the rows below.
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', '..', 'assets', 'localize')

# Name shown in the language dialog, and its number in the package's language list.
LANGUAGES = [('English', 10), ('French', 14), ('German', 15), ('Indonesian', 20), ('Japanese', 22),
             ('Korean', 23), ('Portuguese', 28), ('Russian', 30), ('Vietnamese', 39), ('ChineseSimplified', 40),
             ('ChineseTraditional', 41)]

# The texts of the words a screen of the game shows, in the order of LANGUAGES. Words of the table
# that no screen shows have no texts: the package answers with their names.
TEXTS = {
    'TipBuyAd': ['Watch a video to get 2 hints', 'Regardez une vidéo pour obtenir 2 indices',
                 'Sieh dir ein Video an und erhalte 2 Tipps', 'Tonton video untuk mendapat 2 petunjuk',
                 '動画を見てヒントを2つもらう', '동영상을 보고 힌트 2개 받기', 'Assista a um vídeo e ganhe 2 dicas',
                 'Посмотрите видео и получите 2 подсказки', 'Xem video để nhận 2 gợi ý', '观看视频获得2个提示',
                 '觀看影片獲得2個提示'],
    'Level': ['Level', 'Niveau', 'Level', 'Level', 'レベル', '레벨', 'Nível', 'Уровень', 'Màn', '关卡', '關卡'],
    'Language': ['Language', 'Langue', 'Sprache', 'Bahasa', '言語', '언어', 'Idioma', 'Язык', 'Ngôn ngữ', '语言',
                 '語言'],
    'Close': ['Close', 'Fermer', 'Schließen', 'Tutup', '閉じる', '닫기', 'Fechar', 'Закрыть', 'Đóng', '关闭', '關閉'],
    'Current': ['Current', 'Actuel', 'Aktuell', 'Saat ini', '現在', '현재', 'Atual', 'Текущий', 'Hiện tại', '当前',
                '目前'],
    'CurrentLanguage': ['Current language', 'Langue actuelle', 'Aktuelle Sprache', 'Bahasa saat ini', '現在の言語',
                        '현재 언어', 'Idioma atual', 'Текущий язык', 'Ngôn ngữ hiện tại', '当前语言', '目前語言'],
    'Setting': ['Settings', 'Paramètres', 'Einstellungen', 'Pengaturan', '設定', '설정', 'Configurações',
                'Настройки', 'Cài đặt', '设置', '設定'],
    'Music': ['Music', 'Musique', 'Musik', 'Musik', '音楽', '음악', 'Música', 'Музыка', 'Nhạc', '音乐', '音樂'],
    'SoundEffect': ['Sound', 'Son', 'Ton', 'Suara', '効果音', '효과음', 'Som', 'Звук', 'Âm thanh', '音效', '音效'],
    'Login': ['Sign in', 'Connexion', 'Anmelden', 'Masuk', 'ログイン', '로그인', 'Entrar', 'Войти', 'Đăng nhập',
              '登录', '登入'],
    'Success': ['Signed in', 'Connecté', 'Angemeldet', 'Berhasil masuk', 'ログインしました', '로그인 완료',
                'Conectado', 'Вход выполнен', 'Đã đăng nhập', '登录成功', '登入成功'],
    'Fail': ['Sign-in failed', 'Échec de la connexion', 'Anmeldung fehlgeschlagen', 'Gagal masuk',
             'ログインに失敗しました', '로그인 실패', 'Falha ao entrar', 'Не удалось войти', 'Đăng nhập thất bại',
             '登录失败', '登入失敗'],
    'RateGame': ['Rate the game', 'Noter le jeu', 'Spiel bewerten', 'Beri nilai', 'ゲームを評価', '게임 평가하기',
                 'Avaliar o jogo', 'Оценить игру', 'Đánh giá trò chơi', '评价游戏', '評價遊戲'],
    'On': ['On', 'Activé', 'An', 'Aktif', 'オン', '켜짐', 'Ligado', 'Вкл.', 'Bật', '开', '開'],
    'Off': ['Off', 'Désactivé', 'Aus', 'Mati', 'オフ', '꺼짐', 'Desligado', 'Выкл.', 'Tắt', '关', '關'],
    'Skip': ['Skip', 'Passer', 'Überspringen', 'Lewati', 'スキップ', '건너뛰기', 'Pular', 'Пропустить', 'Bỏ qua',
             '跳过', '跳過'],
    'Victory': ['Victory!', 'Victoire !', 'Sieg!', 'Menang!', '勝利！', '승리!', 'Vitória!', 'Победа!',
                'Chiến thắng!', '胜利！', '勝利！'],
    'Replay': ['Replay', 'Rejouer', 'Nochmal', 'Ulangi', 'もう一度', '다시 하기', 'Jogar de novo', 'Заново',
               'Chơi lại', '重玩', '重玩'],
    'Taptocontinue': ['Tap to continue', 'Touchez pour continuer', 'Tippen zum Fortfahren', 'Ketuk untuk lanjut',
                      'タップして続ける', '탭하여 계속', 'Toque para continuar', 'Нажмите, чтобы продолжить',
                      'Chạm để tiếp tục', '点击继续', '點擊繼續'],
    'Confirm': ['Confirm', 'Confirmer', 'Bestätigen', 'Konfirmasi', '確認', '확인', 'Confirmar', 'Подтвердить',
                'Xác nhận', '确认', '確認'],
    'Yes': ['Yes', 'Oui', 'Ja', 'Ya', 'はい', '예', 'Sim', 'Да', 'Có', '是', '是'],
    'No': ['No', 'Non', 'Nein', 'Tidak', 'いいえ', '아니요', 'Não', 'Нет', 'Không', '否', '否'],
    'Exit': ['Exit', 'Quitter', 'Beenden', 'Keluar', '終了', '종료', 'Sair', 'Выход', 'Thoát', '退出', '退出'],
    'ExitConfirm': ['Do you want to quit the game?', 'Voulez-vous quitter le jeu ?', 'Möchtest du das Spiel beenden?',
                    'Ingin keluar dari permainan?', 'ゲームを終了しますか？', '게임을 종료하시겠습니까?',
                    'Deseja sair do jogo?', 'Выйти из игры?', 'Bạn muốn thoát trò chơi?', '要退出游戏吗？',
                    '要退出遊戲嗎？'],
    'StartGame': ['Start', 'Commencer', 'Starten', 'Mulai', 'スタート', '시작', 'Começar', 'Начать', 'Bắt đầu',
                  '开始', '開始'],
    'Continue': ['Continue', 'Continuer', 'Weiter', 'Lanjutkan', '続ける', '계속', 'Continuar', 'Продолжить',
                 'Tiếp tục', '继续', '繼續'],
    'Total': ['Total', 'Total', 'Gesamt', 'Total', '合計', '합계', 'Total', 'Всего', 'Tổng', '总计', '總計'],
    'Ranking': ['Ranking', 'Classement', 'Rangliste', 'Peringkat', 'ランキング', '랭킹', 'Classificação', 'Рейтинг',
                'Xếp hạng', '排行榜', '排行榜'],
    'Watchad': ['Watch ad', 'Voir la pub', 'Werbung ansehen', 'Tonton iklan', '広告を見る', '광고 보기',
                'Ver anúncio', 'Смотреть рекламу', 'Xem quảng cáo', '观看广告', '觀看廣告'],
    'Loading': ['Loading...', 'Chargement...', 'Wird geladen...', 'Memuat...', '読み込み中...', '로딩 중...',
                'Carregando...', 'Загрузка...', 'Đang tải...', '加载中...', '載入中...'],
    'Completed': ['Completed', 'Terminé', 'Geschafft', 'Selesai', 'クリア', '완료', 'Concluído', 'Пройдено',
                  'Hoàn thành', '已完成', '已完成'],
    'Cannot_connect_to_server': ['Cannot connect to the server', 'Impossible de joindre le serveur',
                                 'Keine Verbindung zum Server', 'Tidak dapat terhubung ke server',
                                 'サーバーに接続できません', '서버에 연결할 수 없습니다',
                                 'Não foi possível conectar ao servidor', 'Нет связи с сервером',
                                 'Không thể kết nối máy chủ', '无法连接服务器', '無法連線伺服器'],
    'FREE': ['FREE', 'GRATUIT', 'GRATIS', 'GRATIS', '無料', '무료', 'GRÁTIS', 'БЕСПЛАТНО', 'MIỄN PHÍ', '免费',
             '免費'],
    'Pause': ['Pause', 'Pause', 'Pause', 'Jeda', '一時停止', '일시 정지', 'Pausa', 'Пауза', 'Tạm dừng', '暂停',
              '暫停'],
    'Resume': ['Resume', 'Reprendre', 'Fortsetzen', 'Lanjutkan', '再開', '계속하기', 'Retomar', 'Продолжить',
               'Tiếp tục', '继续', '繼續'],
    'Leave': ['Leave', 'Quitter', 'Verlassen', 'Tinggalkan', 'やめる', '나가기', 'Sair', 'Выйти', 'Rời đi',
              '离开', '離開'],
    'Play': ['Play', 'Jouer', 'Spielen', 'Main', 'プレイ', '플레이', 'Jogar', 'Играть', 'Chơi', '开始游戏',
             '開始遊戲'],
    'Do_you_like_the_game': ['Do you like the game?', 'Vous aimez le jeu ?', 'Gefällt dir das Spiel?',
                             'Kamu suka permainan ini?', 'このゲームは気に入りましたか？', '게임이 마음에 드시나요?',
                             'Você gosta do jogo?', 'Вам нравится игра?', 'Bạn có thích trò chơi này?',
                             '喜欢这个游戏吗？', '喜歡這個遊戲嗎？'],
    'please_choice_stars': ['Please choose your stars', 'Choisissez vos étoiles', 'Bitte wähle deine Sterne',
                            'Silakan pilih bintang', '星の数を選んでください', '별점을 선택해 주세요',
                            'Escolha suas estrelas', 'Выберите количество звёзд', 'Hãy chọn số sao',
                            '请选择星级', '請選擇星級'],
    'ThankYou': ['Thank you!', 'Merci !', 'Danke!', 'Terima kasih!', 'ありがとうございます！', '감사합니다!',
                 'Obrigado!', 'Спасибо!', 'Cảm ơn bạn!', '谢谢！', '謝謝！'],
    'Leaderboard': ['Leaderboard', 'Classement', 'Bestenliste', 'Papan peringkat', 'リーダーボード', '리더보드',
                    'Placar', 'Таблица лидеров', 'Bảng xếp hạng', '排行榜', '排行榜'],
    'YouneedloginGooglePlayGamefrist': ['Please sign in to the game service first',
                                        "Connectez-vous d'abord au service de jeux",
                                        'Bitte melde dich zuerst beim Spieldienst an',
                                        'Silakan masuk ke layanan game terlebih dahulu',
                                        '先にゲームサービスにログインしてください',
                                        '먼저 게임 서비스에 로그인해 주세요',
                                        'Entre primeiro no serviço de jogos',
                                        'Сначала войдите в игровой сервис',
                                        'Vui lòng đăng nhập dịch vụ trò chơi trước',
                                        '请先登录游戏服务', '請先登入遊戲服務'],
    'FailToLoadAd': ['The video could not be loaded', "La vidéo n'a pas pu être chargée",
                     'Das Video konnte nicht geladen werden', 'Video tidak dapat dimuat', '動画を読み込めませんでした',
                     '동영상을 불러오지 못했습니다', 'Não foi possível carregar o vídeo',
                     'Не удалось загрузить видео', 'Không tải được video', '视频加载失败', '影片載入失敗'],
    'Warning': ['Warning', 'Attention', 'Achtung', 'Peringatan', '注意', '경고', 'Aviso', 'Внимание', 'Cảnh báo',
                '警告', '警告'],
    'Giveup': ['Give up', 'Abandonner', 'Aufgeben', 'Menyerah', 'あきらめる', '포기', 'Desistir', 'Сдаться',
               'Bỏ cuộc', '放弃', '放棄'],
    'WatchVideoAdsConfirm': ['Watch a short video for a reward?', 'Regarder une courte vidéo pour une récompense ?',
                             'Kurzes Video für eine Belohnung ansehen?', 'Tonton video singkat untuk hadiah?',
                             '短い動画を見て報酬をもらいますか？', '짧은 동영상을 보고 보상을 받으시겠습니까?',
                             'Assistir a um vídeo curto por uma recompensa?', 'Посмотреть короткое видео за награду?',
                             'Xem video ngắn để nhận thưởng?', '观看短视频领取奖励？', '觀看短片領取獎勵？'],
    'NoThank': ['No, thanks', 'Non merci', 'Nein, danke', 'Tidak, terima kasih', '結構です', '괜찮습니다',
                'Não, obrigado', 'Нет, спасибо', 'Không, cảm ơn', '不用了', '不用了'],
    'AreYouSure': ['Are you sure?', 'Êtes-vous sûr ?', 'Bist du sicher?', 'Kamu yakin?', '本当によろしいですか？',
                   '정말입니까?', 'Tem certeza?', 'Вы уверены?', 'Bạn có chắc không?', '确定吗？', '確定嗎？'],
    'WatchVideoAd': ['Watch video', 'Voir la vidéo', 'Video ansehen', 'Tonton video', '動画を見る', '동영상 보기',
                     'Ver vídeo', 'Смотреть видео', 'Xem video', '观看视频', '觀看影片'],
    'RemoveAds': ['Remove ads', 'Supprimer les pubs', 'Werbung entfernen', 'Hapus iklan', '広告を削除',
                  '광고 제거', 'Remover anúncios', 'Убрать рекламу', 'Gỡ quảng cáo', '移除广告', '移除廣告'],
    'Next': ['Next', 'Suivant', 'Weiter', 'Lanjut', '次へ', '다음', 'Próximo', 'Далее', 'Tiếp', '下一关', '下一關'],
    'Youarepasslevel': ['You passed level', 'Vous avez réussi le niveau', 'Geschafft! Level', 'Kamu lulus level',
                        'クリアしたレベル', '통과한 레벨', 'Você passou o nível', 'Пройден уровень',
                        'Bạn đã qua màn', '你已通过关卡', '你已通過關卡'],
}


def words():
    out = {}
    with open(os.path.join(HERE, 'words.txt'), encoding='utf-8') as f:
        for line in f:
            if line.strip() and not line.startswith('#'):
                name, number = line.split()
                out[name] = int(number)
    return out


def write(name, data):
    with open(os.path.join(OUT, name + '.json'), 'w', encoding='utf-8') as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write('\n')


if __name__ == '__main__':
    table = words()
    assert len(table) == 122, len(table)
    for w, texts in TEXTS.items():
        assert w in table, w
        assert len(texts) == len(LANGUAGES), w
    os.makedirs(OUT, exist_ok=True)
    write('app', {'languages': [{'name': n, 'number': k} for n, k in LANGUAGES], 'words': table})
    for i, (lang, _) in enumerate(LANGUAGES):
        write(lang, {w: texts[i] for w, texts in TEXTS.items()})
