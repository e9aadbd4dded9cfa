CREATE OR REPLACE VIEW v_tree AS
WITH t (id, parent_id, lvl) AS (
  SELECT id, parent_id, 1 FROM nodes WHERE parent_id IS NULL
  UNION ALL
  SELECT n.id, n.parent_id, t.lvl + 1 FROM nodes n JOIN t ON n.parent_id = t.id)
SELECT id, lvl, ROW_NUMBER() OVER (PARTITION BY lvl ORDER BY id DESC NULLS LAST) rn,
       CASE WHEN lvl BETWEEN 1 AND 3 THEN 'top' ELSE 'deep' END kind,
       (SELECT COUNT(*) FROM nodes x WHERE x.parent_id = t.id) children
  FROM t WHERE ROWNUM <= 100
 ORDER BY 1 OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY;

SELECT LEVEL, SYS_CONNECT_BY_PATH(name, '/') FROM nodes
 START WITH parent_id IS NULL CONNECT BY NOCYCLE PRIOR id = parent_id;

MERGE INTO stock s USING (SELECT item, SUM(qty) q FROM moves GROUP BY ROLLUP(item)) m
   ON (s.item = m.item)
 WHEN MATCHED THEN UPDATE SET s.qty = s.qty + m.q DELETE WHERE s.qty = 0
 WHEN NOT MATCHED THEN INSERT (item, qty) VALUES (m.item, m.q);

INSERT ALL INTO a VALUES (1) INTO b (x) VALUES (2) SELECT * FROM dual;
DELETE FROM t WHERE x IN (SELECT y FROM u WHERE u.z(+) = t.z);
