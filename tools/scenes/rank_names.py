# Name material of the offline rank list: per nationality of the language list, its flag and its names.
# Japanese, Korean and Chinese names are whole names in their own script, so they have no last-name list.

NATIONS = [
    ('English', dict(
        m=['James', 'Oliver', 'Harry', 'Jack', 'George', 'Noah', 'Charlie', 'Thomas', 'William', 'Daniel'],
        ml=['Smith', 'Jones', 'Taylor', 'Brown', 'Wilson', 'Evans', 'Walker', 'Wright', 'Hughes', 'Green'],
        f=['Olivia', 'Amelia', 'Isla', 'Emily', 'Grace', 'Sophie', 'Lily', 'Chloe', 'Ella', 'Jessica'],
        fl=['Smith', 'Johnson', 'Clarke', 'Hall', 'Wood', 'Harris', 'Lewis', 'Baker', 'Turner', 'Moore'])),
    ('French', dict(
        m=['Lucas', 'Hugo', 'Louis', 'Jules', 'Arthur', 'Nathan', 'Théo', 'Mathis', 'Raphaël', 'Antoine'],
        ml=['Martin', 'Bernard', 'Dubois', 'Thomas', 'Robert', 'Richard', 'Petit', 'Durand', 'Leroy', 'Moreau'],
        f=['Emma', 'Léa', 'Chloé', 'Manon', 'Camille', 'Inès', 'Jade', 'Louise', 'Zoé', 'Juliette'],
        fl=['Simon', 'Laurent', 'Lefèvre', 'Michel', 'Garcia', 'David', 'Bertrand', 'Roux', 'Fournier', 'Girard'])),
    ('German', dict(
        m=['Leon', 'Lukas', 'Finn', 'Jonas', 'Paul', 'Felix', 'Maximilian', 'Niklas', 'Tim', 'Jan'],
        ml=['Müller', 'Schmidt', 'Schneider', 'Fischer', 'Weber', 'Meyer', 'Wagner', 'Becker', 'Hoffmann', 'Koch'],
        f=['Mia', 'Hannah', 'Lena', 'Anna', 'Lea', 'Sophie', 'Marie', 'Laura', 'Emilia', 'Johanna'],
        fl=['Schulz', 'Bauer', 'Richter', 'Klein', 'Wolf', 'Schröder', 'Neumann', 'Braun', 'Zimmermann', 'Krüger'])),
    ('Indonesian', dict(
        m=['Budi', 'Agus', 'Rizky', 'Dimas', 'Fajar', 'Andi', 'Bayu', 'Eko', 'Hendra', 'Yoga'],
        ml=['Santoso', 'Wijaya', 'Pratama', 'Saputra', 'Hidayat', 'Nugroho', 'Setiawan', 'Kurniawan'],
        f=['Siti', 'Dewi', 'Putri', 'Ayu', 'Rina', 'Indah', 'Sari', 'Wulan', 'Nabila', 'Fitri'],
        fl=['Lestari', 'Rahayu', 'Anggraini', 'Wulandari', 'Permata', 'Kusuma', 'Maharani', 'Puspita'])),
    ('Japanese', dict(
        m=['佐藤健', '鈴木大翔', '高橋蓮', '田中悠真', '伊藤湊', '渡辺陽太', '山本翔', '中村大輝', '小林拓海', '加藤颯'],
        ml=[],
        f=['佐藤陽菜', '鈴木結衣', '高橋さくら', '田中美咲', '伊藤葵', '渡辺凛', '山本結菜', '中村愛', '小林花', '加藤芽衣'],
        fl=[])),
    ('Korean', dict(
        m=['김민준', '이서준', '박도윤', '최예준', '정시우', '강하준', '조주원', '윤지호', '장건우', '임현우'],
        ml=[],
        f=['김서연', '이서윤', '박지우', '최하은', '정민서', '강지민', '조수아', '윤채원', '장예은', '임다은'],
        fl=[])),
    ('Portuguese', dict(
        m=['João', 'Tiago', 'Rodrigo', 'Miguel', 'Pedro', 'Diogo', 'Gonçalo', 'Rafael', 'André', 'Bruno'],
        ml=['Silva', 'Santos', 'Ferreira', 'Pereira', 'Oliveira', 'Costa', 'Rodrigues', 'Martins', 'Sousa'],
        f=['Maria', 'Beatriz', 'Ana', 'Inês', 'Mariana', 'Carolina', 'Leonor', 'Matilde', 'Sofia', 'Rita'],
        fl=['Fernandes', 'Gonçalves', 'Gomes', 'Lopes', 'Marques', 'Alves', 'Almeida', 'Ribeiro', 'Pinto'])),
    ('Russian', dict(
        m=['Александр', 'Дмитрий', 'Максим', 'Иван', 'Артём', 'Никита', 'Михаил', 'Егор', 'Андрей', 'Кирилл'],
        ml=['Иванов', 'Смирнов', 'Кузнецов', 'Попов', 'Соколов', 'Лебедев', 'Козлов', 'Новиков', 'Морозов'],
        f=['Анна', 'Мария', 'Елена', 'Ольга', 'Дарья', 'Анастасия', 'Екатерина', 'Полина', 'Виктория', 'Софья'],
        fl=['Иванова', 'Смирнова', 'Кузнецова', 'Попова', 'Соколова', 'Лебедева', 'Козлова', 'Новикова'])),
    ('Vietnamese', dict(
        m=['Minh', 'Hoàng', 'Tuấn', 'Dũng', 'Hùng', 'Khoa', 'Phúc', 'Quang', 'Thành', 'Long'],
        ml=['Nguyễn', 'Trần', 'Lê', 'Phạm', 'Hoàng', 'Vũ', 'Đặng', 'Bùi', 'Đỗ', 'Ngô'],
        f=['Lan', 'Hương', 'Mai', 'Linh', 'Trang', 'Thảo', 'Ngọc', 'Hà', 'Vy', 'Anh'],
        fl=['Nguyễn', 'Trần', 'Lê', 'Phạm', 'Huỳnh', 'Phan', 'Võ', 'Đinh', 'Dương', 'Lý'])),
    ('ChineseSimplified', dict(
        m=['王伟', '李强', '张磊', '刘洋', '陈杰', '杨帆', '赵军', '黄涛', '周鹏', '吴昊'],
        ml=[],
        f=['王芳', '李娜', '张敏', '刘静', '陈丽', '杨雪', '赵婷', '黄艳', '周颖', '吴倩'],
        fl=[])),
    ('ChineseTraditional', dict(
        m=['陳建宏', '林志明', '黃俊傑', '張家豪', '李承翰', '王冠宇', '吳宗翰', '劉彥廷', '蔡宇軒', '楊哲瑋'],
        ml=[],
        f=['陳怡君', '林雅婷', '黃佳穎', '張詩涵', '李欣怡', '王郁婷', '吳佩珊', '劉宜蓁', '蔡雨萱', '楊淑芬'],
        fl=[])),
]
