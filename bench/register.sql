-- A generated register for the export benchmark, read after services/sqlite/schema.sql.
-- The temporary table bench_param (nAssets, szCodes) sizes it and chooses the asset codes:
--   mix        distinct codes but every 200th asset repeats an earlier one
--   distinct   every code distinct
--   colliding  every asset the same code
-- The mix of a real register: Japanese names and memos, every 100th asset a bulk asset
-- with three sub-items, every 25th a name longer than the export takes and every 25th a
-- memo longer than it takes, so that about 8 % of the assets leave a message.

INSERT INTO system (key, value) VALUES
  ('current_user', 'bench'),
  ('package_name', 'ベンチ会計'),
  ('output_folder', ''),
  ('settings_folder', '');
INSERT INTO users (user_id, sel_no1, data_no) VALUES ('bench', 1, 1);
INSERT INTO company_data (position, szDataID, lDataNo, szCompanyName, lPeriodStart,
                          lPeriodEnd, sDataKind, bCorpKind) VALUES
  (1, '0001', 1, '株式会社ベンチマーク', 20240401, 20250331, 1, 0);
INSERT INTO asset_types (szDataID, position, lCode, szName, sMethod, lResidualRatio) VALUES
  ('0001', 1, 1, '建物', 2, 10),
  ('0001', 2, 2, '構築物', 2, 10),
  ('0001', 3, 3, '機械及び装置', 1, 10),
  ('0001', 4, 4, '車両運搬具', 1, 10),
  ('0001', 5, 5, '工具器具備品', 1, 10),
  ('0001', 6, 6, '無形固定資産', 2, 0),
  ('0001', 7, 7, '建物附属設備', 1, 10),
  ('0001', 8, 8, '一括償却資産', 4, 0);

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n
                         WHERE i < (SELECT nAssets FROM bench_param) - 1),
  a AS (SELECT i, i % 100 = 50 AS bBulk,
               CASE WHEN i % 100 = 50 THEN 4
                    ELSE CAST(substr('12568', 1 + i % 5, 1) AS INTEGER) END AS sMethod,
               20000101 + (i % 25) * 10000 + (i % 12) * 100 + i % 28 AS lAcq,
               (100000 + i % 1000 * 1000) * 10000 AS cyCost
        FROM n)
INSERT INTO assets (szDataID, position, abBulkKey, szAssetCode, lTypeCode, szAssetName,
                    szQuantity, szMemo, sMethodKind, lRuleDate, lAcqDate, cyAcqCost,
                    cyOpeningBook, sUsefulLife, lDeprRate, lResidualRate, cyResidual,
                    sBusinessRatio, sSgaPercent, cyDeprBase, cySga, cyMfgCost, cyAccumDepr,
                    cyClosingBook, cyCalcDepr)
  SELECT '0001', i + 1,
         CASE WHEN bBulk THEN CAST(printf('IK%08d', i) AS BLOB) END,
         CASE (SELECT szCodes FROM bench_param)
           WHEN 'colliding' THEN '000001'
           WHEN 'mix' THEN printf('%06d', CASE WHEN i % 200 = 199 THEN i - 100 ELSE i END)
           ELSE printf('%06d', i) END,
         CASE WHEN bBulk THEN 8 ELSE 1 + i % 7 END,
         CASE WHEN i % 25 = 7 THEN '第二工場　自動倉庫システム（ラック・搬送コンベヤ・制御盤一式）'
              ELSE CASE i % 8 WHEN 0 THEN 'ノートパソコン' WHEN 1 THEN '応接セット'
                              WHEN 2 THEN 'NC旋盤' WHEN 3 THEN '営業車（小型）'
                              WHEN 4 THEN 'カラー複合機' WHEN 5 THEN '給排水設備'
                              WHEN 6 THEN '駐車場舗装' ELSE '販売管理システム' END
                   || '　' || (1 + i % 97) || '号' END,
         CASE WHEN bBulk THEN NULL ELSE (1 + i % 9) || '台' END,
         CASE WHEN i % 25 = 3 THEN '第一工場北側。令和６年１２月にファンモーターを交換、次回点検は令和７年６月'
              ELSE CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN '本社３階' ELSE '第一工場' END END,
         sMethod, CASE WHEN sMethod IN (5, 8) THEN lAcq END, lAcq, cyCost, cyCost / 2,
         2 + i % 20, 100 + i % 400,
         CASE WHEN sMethod IN (1, 2) THEN 10 END, CASE WHEN sMethod IN (1, 2) THEN cyCost / 10 END,
         10000, 100, cyCost / 2, cyCost / 10, 0, cyCost / 2 + cyCost / 10,
         cyCost / 2 - cyCost / 10, cyCost / 10
  FROM a;

WITH RECURSIVE n(i) AS (SELECT 50 UNION ALL SELECT i + 100 FROM n
                         WHERE i + 100 < (SELECT nAssets FROM bench_param)),
  k(j) AS (VALUES (1), (2), (3))
INSERT INTO bulk_items (szDataID, abBulkKey, position, szItemNo, szItemName, lItemAcqDate,
                        cyItemAcqCost, lItemQuantity)
  SELECT '0001', CAST(printf('IK%08d', i) AS BLOB), j, CAST(j AS TEXT),
         CASE j WHEN 1 THEN 'デスクトップパソコン' WHEN 2 THEN '液晶モニター（27型）'
                ELSE 'オフィスチェア' END,
         20240410 + j, (100000 + j * 1000) * 10000, 100
  FROM n, k;
